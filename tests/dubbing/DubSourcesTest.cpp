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
#include "tests/CutClips.h"
#include "tests/ScopedEnvironment.h"
#include "tests/SoundFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/dubbing/DubScreenUser.h"
#include "tests/dubbing/SoundSourceUser.h"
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

// Opens the Dub screen, then its music picker, and taps the song titled `title`; `picker`, when
// given, gets the picker.
void chooseSong(
    DubScreenUser &user, const char *title, ui::MediaPickerController **picker = nullptr)
{
    ASSERT_NO_FATAL_FAILURE(user.open(0));
    ASSERT_TRUE(userinput::tap(user.dub->btnmusic()));
    auto *shown = presentedBy<ui::MediaPickerController>(user.dub);
    ASSERT_NE(shown, nullptr);
    ui::PhotoPickerCell *song = cellTitled(shown->songList(), title);
    ASSERT_NE(song, nullptr);
    ASSERT_TRUE(userinput::tap(song));
    if (picker)
        *picker = shown;
}

} // namespace

TEST(DubSources, AChosenSoundKeptFrom5To25AgainstA10SecondVideoGives5To15)
{
    struct Case {
        const char *name;
        SoundSource choose;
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
        ASSERT_NO_FATAL_FAILURE(
            c.choose({user.dub, user.dub->btnmusic(), user.dub->btnfilm(), user.dub->btntrack()}));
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
    ui::MediaPickerController *picker = nullptr;
    ASSERT_NO_FATAL_FAILURE(chooseSong(user, "locked", &picker));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return user.alert() != nullptr; }));
    EXPECT_EQ(user.alert()->message(), QStringLiteral("The selected song is DRM protected."));
    EXPECT_EQ(user.dub->presentedViewController(), picker) << "the picker stays";
    EXPECT_EQ(user.dub->isdub, 0);
}

// A song cut off halfway through its bytes states 20 s and holds about 10 s of sound: the trim
// screen says that it cannot be used, and why, and its Apply stays disabled, so the Dub screen
// keeps its sound.
TEST(DubSources, ASongCutOffHalfwayIsRefusedOnTheTrimScreenWithTheReason)
{
    const QString song = testsupport::songCutInHalf();
    ASSERT_NEAR(testsupport::probedDuration(song), 20, 0.1) << "the song states 20 s";
    const double held = testsupport::soundPacketChecksums(song).size() * 1024 / 44100.0;
    ASSERT_NEAR(held, 10, 1) << "and holds about half of it";
    QTemporaryDir library;
    ScopedEnvironment music("REELHUE_MUSIC", library.path());
    ASSERT_TRUE(QFile::copy(song, library.filePath("cut.m4a")));
    MainScreenHost host;
    DubScreenUser user(host);
    ASSERT_NO_FATAL_FAILURE(chooseSong(user, "cut"));
    TrimViewController *trim = shownTrimScreen(user.dub);
    ASSERT_NE(trim, nullptr);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return user.alert() != nullptr; }, 15000));
    EXPECT_TRUE(user.alert()->message().startsWith("This song cannot be used: "))
        << user.alert()->message().toStdString();
    EXPECT_TRUE(user.alert()->message().contains("ends early"))
        << user.alert()->message().toStdString();
    ASSERT_TRUE(userinput::tap(user.alert()->button(0)));
    auto *navigation
        = qobject_cast<ui::NavigationController *>(user.dub->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    QAbstractButton *apply = navigation->navigationBar()->buttonFor(trim->applyItem());
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->isEnabled());
    userinput::tapWindow(apply->window(), apply->mapTo(apply->window(), apply->rect().center()));
    testsupport::runEventsFor(300);
    EXPECT_EQ(user.dub->isdub, 0) << "nothing was taken";
    EXPECT_EQ(user.alert(), nullptr) << "no second message";
}
