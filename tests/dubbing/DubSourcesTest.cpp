#include "app/AppFactories.h"
#include "dubbing/DubViewController.h"
#include "dubbing/PhotoDubViewController.h"
#include "dubbing/TrackMusicViewController.h"
#include "dubbing/TrackViewController.h"
#include "platform/capture/Authorization.h"
#include "platform/core/Paths.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/HudView.h"
#include "platform/ui/MediaPickerController.h"
#include "platform/ui/MediaPickerListController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/PhotoPickerCell.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/PhotoPickerListController.h"
#include "platform/ui/StatusHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "screens/trim/TrimViewController.h"
#include "tests/ClipFixtures.h"
#include "tests/CutClips.h"
#include "tests/PictureFixtures.h"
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
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

// The alert shown in `window` now, or null.
ui::AlertView *shownAlert(QWidget *window)
{
    for (ui::AlertView *alert : window->findChildren<ui::AlertView *>()) {
        if (alert->isVisible() && !alert->isClosing())
            return alert;
    }
    return nullptr;
}

// Files a user may take for songs that are none, with the reason a screen gives for each.
struct NoSong {
    const char *title;
    QString reason;
};
const NoSong kNoSongs[] = {
    {"empty", "The file is empty."},
    {"notes", "The file is not a sound file."},
    {"pictures", "The file has no audio track."},
};

// Fills `folder` with the files of kNoSongs (a zero-byte "empty.m4a", a text "notes.mp3" and a
// video without sound "pictures.m4a") and the song "late-tone.m4a"; false when it could not.
bool fillWithNoSongsAndOneSong(const QString &folder)
{
    const QDir dir(folder);
    QFile empty(dir.filePath("empty.m4a"));
    QFile notes(dir.filePath("notes.mp3"));
    if (!empty.open(QIODevice::WriteOnly) || !notes.open(QIODevice::WriteOnly))
        return false;
    notes.write("Milk, eggs, flour.\n");
    return QFile::copy(testsupport::barsWithoutAudio(), dir.filePath("pictures.m4a"))
        && QFile::copy(lateToneSound(), dir.filePath("late-tone.m4a"));
}

// On the dubbing screen of `buttons`: its music picker refuses each file of kNoSongs, saying
// the song cannot be used and why, and stays up each time; the song "late-tone" then goes on
// to the trim screen, which is returned (null when it does not show).
TrimViewController *refuseEachNoSongThenTakeTheSong(const SoundSourceButtons &buttons)
{
    QWidget *window = buttons.screen->view()->window();
    EXPECT_TRUE(userinput::tap(buttons.music));
    auto *picker = presentedBy<ui::MediaPickerController>(buttons.screen);
    EXPECT_NE(picker, nullptr);
    if (!picker)
        return nullptr;
    for (const NoSong &file : kNoSongs) {
        SCOPED_TRACE(file.title);
        ui::PhotoPickerCell *cell = cellTitled(picker->songList(), file.title);
        EXPECT_NE(cell, nullptr);
        if (!cell || !userinput::tap(cell))
            return nullptr;
        ui::AlertView *alert = nullptr;
        EXPECT_TRUE(testsupport::runEventsUntil([&] { return (alert = shownAlert(window)); }));
        if (!alert)
            return nullptr;
        EXPECT_EQ(alert->title(), QStringLiteral("This song cannot be used."));
        EXPECT_EQ(alert->message(), file.reason);
        EXPECT_EQ(alert->buttonCount(), 1);
        EXPECT_EQ(alert->button(0)->text(), QStringLiteral("OK"));
        EXPECT_TRUE(userinput::tap(alert->button(0)));
        EXPECT_TRUE(testsupport::runEventsUntil([&] { return !shownAlert(window); }));
        EXPECT_EQ(buttons.screen->presentedViewController(), picker) << "the picker stays";
    }
    ui::PhotoPickerCell *song = cellTitled(picker->songList(), "late-tone");
    EXPECT_NE(song, nullptr);
    if (!song || !userinput::tap(song))
        return nullptr;
    return shownTrimScreen(buttons.screen);
}

// A song file that answers only when the test lets it: a link, named as a song, to a named
// pipe. Whoever opens it waits until the gate opens, then reads it as an empty file. The gate
// opens by itself after a long while, so that a program reading the song on its main thread
// fails the test rather than hanging it.
class SongBehindGate {
public:
    explicit SongBehindGate(const QString &songPath)
    {
        m_pipe = m_folder.filePath("pipe");
        m_made = mkfifo(m_pipe.toUtf8().constData(), 0600) == 0 && QFile::link(m_pipe, songPath);
        m_thread = std::thread([this] { letReadersThrough(); });
    }
    ~SongBehindGate()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    SongBehindGate(const SongBehindGate &) = delete;
    SongBehindGate &operator=(const SongBehindGate &) = delete;

    bool made() const { return m_made; }
    void open()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }

private:
    void letReadersThrough()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(20 * testsupport::waitScale()),
            [this] { return m_open || m_stopped; });
        // From now on a reader waiting to open the pipe is let in, and finds it ended.
        while (!m_stopped) {
            const int writer = ::open(m_pipe.toUtf8().constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            m_changed.wait_for(lock, std::chrono::milliseconds(2), [this] { return m_stopped; });
        }
    }

    QTemporaryDir m_folder;
    QString m_pipe;
    bool m_made = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    bool m_stopped = false;
    std::thread m_thread;
};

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

// Files that are no songs, chosen as songs on the Dub screen: each is refused with the reason,
// the picker staying up for another choice, and the screen keeps the sound it had; a good song
// then still goes on to the trim screen.
TEST(DubSources, AFileThatIsNoSongIsRefusedWithItsReasonAndTheDubScreenKeepsItsSound)
{
    QTemporaryDir library;
    ScopedEnvironment music("REELHUE_MUSIC", library.path());
    ASSERT_TRUE(fillWithNoSongsAndOneSong(library.path()));
    MainScreenHost host;
    ASSERT_TRUE(host.load(testsupport::clockClip(10)));
    DubScreenUser user(host);
    ASSERT_NO_FATAL_FAILURE(user.open(0));
    const SoundSourceButtons buttons{
        user.dub, user.dub->btnmusic(), user.dub->btnfilm(), user.dub->btntrack()};
    // A sound taken first.
    ASSERT_NO_FATAL_FAILURE(fromTheMusicLibrary(buttons));
    TrimViewController *first = shownTrimScreen(user.dub);
    ASSERT_NE(first, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseRangeOnTrimScreen(first, 5, 25, 0));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return user.dub->isdub == 1; }, 30000));
    const int taken = user.dub->aonum;
    const QStringList sound = testsupport::soundPacketChecksums(DubViewController::oaname(taken));
    ASSERT_FALSE(sound.isEmpty());

    EXPECT_NE(refuseEachNoSongThenTakeTheSong(buttons), nullptr);
    EXPECT_EQ(user.dub->isdub, 1);
    EXPECT_EQ(user.dub->aonum, taken);
    EXPECT_EQ(testsupport::soundPacketChecksums(DubViewController::oaname(taken)), sound);
}

// The same files on the photo dubbing screen, which takes songs through the same picker.
TEST(DubSources, AFileThatIsNoSongIsRefusedWithItsReasonOnThePhotoDubbingScreen)
{
    QTemporaryDir library;
    ScopedEnvironment music("REELHUE_MUSIC", library.path());
    ASSERT_TRUE(fillWithNoSongsAndOneSong(library.path()));
    capture::forgetOpenResults();
    DubScreenUser::useMicrophone(QStringLiteral("lavfi:sine=frequency=1000:sample_rate=44100"));
    ui::PhoneWindow window;
    auto *opener = new ui::ViewController;
    window.setRootViewController(opener);
    window.show();
    auto *dub = new PhotoDubViewController(soundTrimScreen());
    dub->setImage(testsupport::fourQuarters(QSize(320, 320)));
    opener->presentViewController(new ui::NavigationController(dub), false);
    ASSERT_TRUE(testsupport::runEventsUntil([dub] { return dub->isVisible(); }));

    EXPECT_NE(
        refuseEachNoSongThenTakeTheSong({dub, dub->btnmusic(), dub->btnfilm(), dub->btntrack()}),
        nullptr);
    capture::forgetOpenResults();
}

// A song tapped before the picker has read it, and slow to read, is read on a worker: the
// screen shows at once that it is busy and takes a second tap on the busy sign, not on the
// list; once read, the song is refused with its reason, once, and the picker stays.
TEST(DubSources, ASongSlowToReadIsReadOffTheMainThreadUnderTheBusySign)
{
    QTemporaryDir library;
    ScopedEnvironment music("REELHUE_MUSIC", library.path());
    SongBehindGate gate(library.filePath("waiting.m4a"));
    ASSERT_TRUE(gate.made());
    MainScreenHost host;
    DubScreenUser user(host);
    ASSERT_NO_FATAL_FAILURE(user.open(0));
    ASSERT_TRUE(userinput::tap(user.dub->btnmusic()));
    auto *picker = presentedBy<ui::MediaPickerController>(user.dub);
    ASSERT_NE(picker, nullptr);
    ui::PhotoPickerCell *song = cellTitled(picker->songList(), "waiting");
    ASSERT_NE(song, nullptr);
    QWidget *window = song->window();
    const QPoint point = song->mapTo(window, song->rect().center());

    userinput::tapWindow(window, point);
    ui::HudView *busy = ui::StatusHud::view();
    ASSERT_TRUE(ui::StatusHud::isVisible()) << "the busy sign shows as soon as the song is tapped";
    ASSERT_NE(busy, nullptr);
    QWidget *reached = userinput::widgetAt(window, point);
    EXPECT_TRUE(reached == busy || busy->isAncestorOf(reached)) << "the list is still open to taps";
    userinput::tapWindow(window, point);
    EXPECT_EQ(user.alert(), nullptr) << "the song cannot have been read yet";

    gate.open();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return user.alert() != nullptr; }));
    EXPECT_FALSE(ui::StatusHud::isVisible());
    EXPECT_EQ(user.alert()->title(), QStringLiteral("This song cannot be used."));
    EXPECT_EQ(user.alert()->message(), QStringLiteral("The file is empty."));
    ASSERT_TRUE(userinput::tap(user.alert()->button(0)));
    testsupport::runEventsFor(300);
    EXPECT_EQ(user.alert(), nullptr) << "one refusal, for one song";
    EXPECT_EQ(user.dub->presentedViewController(), picker) << "the picker stays";
}
