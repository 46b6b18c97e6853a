#include "dubbing/DubViewController.h"
#include "dubbing/TrackMusicViewController.h"
#include "dubbing/TrackViewController.h"
#include "platform/core/Paths.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/MediaPickerController.h"
#include "platform/ui/MediaPickerListController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "screens/trim/TrimViewController.h"
#include "tests/ClipFixtures.h"
#include "tests/ScopedEnvironment.h"
#include "tests/SoundFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/dubbing/DubScreenUser.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/tools/TrimOnScreen.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QStringList kEncoding{"-c:a", "aac", "-ac", "2", "-ar", "44100", "-t", "30"};

// 30 s whose sound is silent for 5 s and then a 1000 Hz tone: with pictures, and sound alone.
QString lateToneVideo()
{
    return testsupport::ffmpegClip("late-tone.mp4",
        {"testsrc2=size=160x120:rate=30:duration=30",
            "sine=frequency=1000:sample_rate=44100:duration=25,adelay=5000|5000"},
        QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "ultrafast"} + kEncoding);
}

QString lateToneSound()
{
    return testsupport::ffmpegClip("late-tone.m4a",
        {"sine=frequency=1000:sample_rate=44100:duration=25,adelay=5000|5000"}, kEncoding);
}

// The cell of `list` titled `title`, once the list shows it; null when it never does.
template <typename List> ui::PhotoPickerCell *cellTitled(List *list, const QString &title)
{
    ui::PhotoPickerCell *found = nullptr;
    testsupport::runEventsUntil([&] {
        for (int row = 0; !found && row < 6; ++row) {
            ui::PhotoPickerCell *cell = list->cellForRow(row);
            found = cell && cell->title() == title ? cell : nullptr;
        }
        return found != nullptr;
    });
    return found;
}

// The navigation controller of type T the dubbing screen presents, once its top screen
// shows; null when none comes.
template <typename T> T *presentedBy(DubViewController *dub)
{
    T *found = nullptr;
    testsupport::runEventsUntil([&] {
        found = qobject_cast<T *>(dub->presentedViewController());
        return found && found->topViewController() && found->topViewController()->isVisible();
    });
    return found;
}

// A user's way to a trim screen holding the late tone, from the dubbing screen.
using Source = void (*)(DubScreenUser &user);

void fromTheLibrarysVideo(DubScreenUser &user)
{
    ASSERT_TRUE(userinput::tap(user.dub->btnfilm()));
    auto *picker = presentedBy<ui::PhotoPickerController>(user.dub);
    ASSERT_NE(picker, nullptr);
    ui::PhotoPickerCell *clip = cellTitled(picker->rootList(), "late-tone.mp4");
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(userinput::tap(clip));
    ASSERT_TRUE(tapBarItem(picker->navigationBar(), picker->rootList()->actionItem()));
}

void fromTheMusicLibrary(DubScreenUser &user)
{
    ASSERT_TRUE(userinput::tap(user.dub->btnmusic()));
    auto *picker = presentedBy<ui::MediaPickerController>(user.dub);
    ASSERT_NE(picker, nullptr);
    ui::PhotoPickerCell *song = cellTitled(picker->songList(), "late-tone");
    ASSERT_NE(song, nullptr);
    ASSERT_TRUE(userinput::tap(song));
}

void fromTheBuiltInTracks(DubScreenUser &user)
{
    ASSERT_TRUE(userinput::tap(user.dub->btntrack()));
    auto *browser = presentedBy<ui::NavigationController>(user.dub);
    ASSERT_NE(browser, nullptr);
    auto *categories = qobject_cast<TrackViewController *>(browser->topViewController());
    ASSERT_NE(categories, nullptr);
    ASSERT_TRUE(userinput::tap(categories->tableView()->cellForRow({0, 0})));
    TrackMusicViewController *tracks = nullptr;
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        tracks = qobject_cast<TrackMusicViewController *>(browser->topViewController());
        return tracks && tracks->isVisible();
    }));
    ASSERT_TRUE(userinput::tap(tracks->tableView()->cellForRow({0, 0})));
    ASSERT_TRUE(tapBarItem(browser->navigationBar(), tracks->chooseItem()));
}

// The trim screen the chosen sound went to, once it shows.
TrimViewController *shownTrimScreen(DubViewController *dub)
{
    TrimViewController *trim = nullptr;
    testsupport::runEventsUntil(
        [&] {
            auto *navigation
                = qobject_cast<ui::NavigationController *>(dub->presentedViewController());
            trim = navigation ? qobject_cast<TrimViewController *>(navigation->topViewController())
                              : nullptr;
            return trim && trim->isVisible();
        },
        30000);
    return trim;
}

// The resources as shipped, with a bundle of one built-in track: the late tone.
class ResourcesWithTrack {
public:
    ResourcesWithTrack()
    {
        const QDir shipped(core::resourcesDirectory());
        for (const QString &name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), m_folder.filePath(name));
        QDir().mkpath(m_folder.filePath("track.bundle/Tones"));
        QFile::copy(lateToneSound(), m_folder.filePath("track.bundle/Tones/Late.mp4"));
        m_environment.emplace("REELHUE_RESOURCES", m_folder.path());
    }

private:
    QTemporaryDir m_folder;
    std::optional<ScopedEnvironment> m_environment;
};

} // namespace

TEST(DubSources, AChosenSoundKeptFrom5To25AgainstA10SecondVideoGives5To15)
{
    struct Case {
        const char *name;
        Source choose;
    } cases[] = {
        {"a video's sound", fromTheLibrarysVideo},
        {"a song", fromTheMusicLibrary},
        {"a built-in track", fromTheBuiltInTracks},
    };
    QTemporaryDir library;
    ScopedEnvironment videos("REELHUE_VIDEOS", library.filePath("Videos"));
    ScopedEnvironment music("REELHUE_MUSIC", library.filePath("Music"));
    QDir().mkpath(library.filePath("Videos"));
    QDir().mkpath(library.filePath("Music"));
    ASSERT_TRUE(QFile::copy(lateToneVideo(), library.filePath("Videos/late-tone.mp4")));
    ASSERT_TRUE(QFile::copy(lateToneSound(), library.filePath("Music/late-tone.m4a")));
    ResourcesWithTrack resources;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MainScreenHost host;
        ASSERT_TRUE(host.load(testsupport::clockClip(10)));
        DubScreenUser user(host);
        ASSERT_NO_FATAL_FAILURE(user.open(0));
        ASSERT_NO_FATAL_FAILURE(c.choose(user));
        TrimViewController *trim = shownTrimScreen(user.dub);
        ASSERT_NE(trim, nullptr);
        EXPECT_FLOAT_EQ(trim->et, 10.0f) << "the end is preset to the video's length";
        ASSERT_NO_FATAL_FAILURE(chooseRangeOnTrimScreen(trim, 5, 25, 0));

        ASSERT_TRUE(testsupport::runEventsUntil([&] { return user.dub->isdub == 1; }, 30000));
        const QString sound = DubViewController::oaname(1);
        const double seconds = testsupport::probe(sound)
                                   .value("format")
                                   .toObject()
                                   .value("duration")
                                   .toString()
                                   .toDouble();
        EXPECT_NEAR(seconds, 10, 0.2);
        // The piece starts where the tone does, at 5 s of the sound.
        EXPECT_NEAR(toneFrequency(decodedSound(sound, 1.0), 1, 44100), 1000, 25);
        ASSERT_NO_FATAL_FAILURE(user.tapCancel());
        ASSERT_TRUE(user.closed());
    }
}

TEST(DubSources, ASongThatCannotBeDecodedIsRefusedAsProtected)
{
    QTemporaryDir library;
    ScopedEnvironment music("REELHUE_MUSIC", library.path());
    ASSERT_TRUE(QFile::copy(testsupport::undecodableFrames(), library.filePath("locked.m4a")));
    MainScreenHost host;
    DubScreenUser user(host);
    ASSERT_NO_FATAL_FAILURE(user.open(0));
    ASSERT_TRUE(userinput::tap(user.dub->btnmusic()));
    auto *picker = presentedBy<ui::MediaPickerController>(user.dub);
    ASSERT_NE(picker, nullptr);
    ui::PhotoPickerCell *song = cellTitled(picker->songList(), "locked");
    ASSERT_NE(song, nullptr);
    ASSERT_TRUE(userinput::tap(song));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return user.alert() != nullptr; }));
    EXPECT_EQ(user.alert()->message(), QStringLiteral("The selected song is DRM protected."));
    EXPECT_EQ(user.dub->presentedViewController(), picker) << "the picker stays";
    EXPECT_EQ(user.dub->isdub, 0);
}
