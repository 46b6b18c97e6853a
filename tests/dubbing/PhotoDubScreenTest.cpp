#include "app/AppFactories.h"
#include "dubbing/PhotoDubViewController.h"
#include "platform/capture/Authorization.h"
#include "platform/capture/CaptureClock.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/StatusHud.h"
#include "screens/trim/TrimViewController.h"
#include "tests/ClipFixtures.h"
#include "tests/PictureFixtures.h"
#include "tests/Screenshots.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/dubbing/DubScreenUser.h"
#include "tests/dubbing/SoundSourceUser.h"
#include "tests/editor/BusyWindow.h"
#include "tests/editor/HeldWork.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/platform/capture/SilentServer.h"
#include "tests/platform/capture/StoppableDevice.h"
#include "tests/tools/TrimOnScreen.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// A generated 1000 Hz tone sampled at 44100 Hz, so recording gives steady sound without any
// hardware.
const QString kPhotoMicrophone = QStringLiteral("lavfi:sine=frequency=1000:sample_rate=44100");
// The limit in milliseconds for waits that cover encoding, alerts and closing.
constexpr int kPhotoDubWaitMs = 30000;

// The photo dubbing screen as the photo path shows it: pushed onto a navigation stack over the
// screen before it (the crop screen there), presented over a screen of the window. It keeps
// what the screen hands to its done callback.
class PhotoDubScreen : public ::testing::Test {
protected:
    // The old sound and movie files are removed first, so files left by an earlier test cannot
    // pass for this test's output.
    PhotoDubScreen()
    {
        // Whatever a test before told of the microphone's permission is forgotten.
        capture::forgetOpenResults();
        DubScreenUser::useMicrophone(kPhotoMicrophone);
        QFile::remove(PhotoDubViewController::oaname(0));
        QFile::remove(PhotoDubViewController::oaname(2));
        window.setRootViewController(opener);
        window.show();
    }

    // Forgets again, so a result recorded by a test, such as the refusal with EACCES, does not
    // reach the next test.
    ~PhotoDubScreen() override { capture::forgetOpenResults(); }

    void open(const QImage &photo)
    {
        // A plain screen titled "Crop" stands below the dubbing screen, so the dubbing screen has
        // a back button and a screen to go back to.
        auto *before = new ui::ViewController;
        before->setTitle(QStringLiteral("Crop"));
        navigation = new ui::NavigationController(before);
        opener->presentViewController(navigation, false);
        dub = new PhotoDubViewController(soundTrimScreen());
        dub->setImage(photo);
        // Each hand-off is appended, so tests can check that exactly one movie came.
        dub->setDoneBlock([this](const QUrl &movie) { movies << movie; });
        navigation->pushViewController(dub, false);
        ASSERT_TRUE(testsupport::runEventsUntil([this] { return dub->isVisible(); }));
    }

    // True once the opener presents nothing, waiting up to kPhotoDubWaitMs.
    bool closed()
    {
        return testsupport::runEventsUntil(
            [this] { return !opener->presentedViewController(); }, kPhotoDubWaitMs);
    }

    ui::AlertView *alert() const
    {
        // The first visible alert among the window's descendants, or null when none is shown.
        for (ui::AlertView *shown : window.findChildren<ui::AlertView *>()) {
            if (shown->isVisible())
                return shown;
        }
        return nullptr;
    }

    // The screen after a failure: the user was told, nothing was handed on, and the screen
    // waits for another try.
    void expectFailureTold()
    {
        ASSERT_TRUE(
            testsupport::runEventsUntil([this] { return alert() != nullptr; }, kPhotoDubWaitMs));
        EXPECT_EQ(alert()->title(), QStringLiteral("Photo Dub"));
        ASSERT_EQ(alert()->buttonCount(), 1);
        EXPECT_EQ(alert()->button(0)->text(), QStringLiteral("OK"));
        EXPECT_TRUE(movies.isEmpty());
        // A ".part" file beside the movie path must not be left behind by the failed attempt.
        EXPECT_FALSE(QFile::exists(PhotoDubViewController::oaname(2) + ".part"));
        ASSERT_TRUE(userinput::tap(alert()->button(0)));
        ASSERT_TRUE(dub);
        EXPECT_TRUE(dub->isVisible());
        EXPECT_EQ(dub->isdubbegin, 0);
        EXPECT_TRUE(dub->btn()->isEnabled());
        EXPECT_TRUE(dub->btntrack()->isEnabled());
        EXPECT_FALSE(dub->navigationItem()->hidesBackButton());
    }

    ui::PhoneWindow window;
    ui::ViewController *opener = new ui::ViewController;
    // QPointer members turn null when their object is deleted, which is how `!dub` tells that the
    // screen is gone.
    QPointer<ui::NavigationController> navigation;
    QPointer<PhotoDubViewController> dub;
    QList<QUrl> movies;
};

} // namespace

TEST_F(PhotoDubScreen, RecordingTwoSecondsMakesAMovieOfThePhotoWithTheSoundAsRecorded)
{
    ASSERT_NO_FATAL_FAILURE(open(testsupport::fourQuarters(QSize(640, 480))));
    // The layout is checked against the view's width `w`: a w×w image square at the top, and a
    // 120×30 label centred on the square's top edge.
    const int w = dub->view()->width();
    EXPECT_EQ(dub->title(), QStringLiteral("Photo Dub"));
    EXPECT_EQ(dub->imageView()->geometry(), QRect(0, 0, w, w));
    EXPECT_EQ(dub->label()->parentWidget(), dub->imageView());
    EXPECT_EQ(dub->label()->geometry(), QRect(w / 2 - 60, 0, 120, 30));
    EXPECT_EQ(dub->btn()->x(), (w - dub->btn()->width()) / 2);

    // The clock before the tap starts the time span that bounds the movie's length.
    const double before = capture::captureClock();
    ASSERT_TRUE(userinput::tap(dub->btn()));
    ASSERT_TRUE(testsupport::runEventsUntil(
        [this] { return dub->audioRecorder() && dub->audioRecorder()->isRecording(); }));
    EXPECT_EQ(dub->isdubbegin, 1);
    EXPECT_TRUE(dub->navigationItem()->hidesBackButton()) << "the screen cannot be left now";
    EXPECT_FALSE(dub->btnmusic()->isEnabled());
    const double start = capture::captureClock();
    // The label counts the recorded seconds in tenths.
    ASSERT_TRUE(testsupport::runEventsUntil(
        [this] { return dub->label()->text().toDouble() >= 0.5; }, kPhotoDubWaitMs));
    EXPECT_TRUE(dub->label()->text().contains('.')) << dub->label()->text().toStdString();
    testsupport::saveScreenshot(&window, QStringLiteral("photo-dub-recording.png"));
    // Waits up to 7 seconds for two seconds of capture clock past `start`; the result is not
    // asserted, and the stop tap follows either way.
    testsupport::runEventsUntil([&] { return capture::captureClock() >= start + 2.0; }, 7000);
    ASSERT_TRUE(userinput::tap(dub->btn()));
    // Pairs the two intended seconds with the whole time from before the first tap to the stop
    // tap; the movie's probed length is checked against this span with 0.2 s slack.
    const RecordedSpan span{2.0, capture::captureClock() - before};

    ASSERT_TRUE(closed());
    // Exactly one hand-off, of the movie file at oaname(2).
    ASSERT_EQ(movies, QList<QUrl>{QUrl::fromLocalFile(PhotoDubViewController::oaname(2))});
    const QString movie = movies.first().toLocalFile();
    EXPECT_TRUE(lastsWithin(testsupport::probedDuration(movie), span, 0.2));
    EXPECT_EQ(testsupport::probedPictureSize(movie), QSize(640, 480));
    const QStringList recorded
        = testsupport::soundPacketChecksums(PhotoDubViewController::oaname(0));
    EXPECT_FALSE(recorded.isEmpty());
    // The movie's sound packets match the recorded file's one for one, so the sound goes into the
    // movie unchanged.
    EXPECT_EQ(testsupport::soundPacketChecksums(movie), recorded);
    EXPECT_TRUE(testsupport::showsFourQuarters(testsupport::firstFrame(movie, QSize(640, 480))));
    // The picture kept at oaname(1) has the photo's own size.
    EXPECT_TRUE(QImage(PhotoDubViewController::oaname(1)).size() == QSize(640, 480));
}

// The photo shows at the movie's aspect, as large as the square under the bar allows and
// centred in it, with black around it; a photo cropped long and thin is not stretched.
TEST_F(PhotoDubScreen, ThePhotoKeepsItsAspectInTheSquare)
{
    // Each photo is fitted into the 375-point square. For example, 1024×128 becomes 375 wide and
    // 375·128/1024 = 46.9 ≈ 47 high, and 640×480 becomes 375 × 281.25 ≈ 281.
    const struct {
        QSize photo;
        QSize shown; // on the 375-point-wide phone
    } cases[] = {{{1024, 128}, {375, 47}}, {{128, 1024}, {47, 375}}, {{640, 480}, {375, 281}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.photo.width());
        // A white photo, so its shown area is told apart from the black around it.
        QImage photo(c.photo, QImage::Format_RGB32);
        photo.fill(Qt::white);
        ASSERT_NO_FATAL_FAILURE(open(photo));
        const QRect square(dub->imageView()->mapTo(&window, QPoint(0, 0)), QSize(375, 375));
        ASSERT_EQ(dub->imageView()->size(), square.size());
        const QImage shown = window.grab().toImage();
        QRect white;
        // Grows the bounding box of every pixel in the square with grey above 128, which is the
        // shown photo.
        for (int y = square.top(); y <= square.bottom(); ++y) {
            for (int x = square.left(); x <= square.right(); ++x) {
                if (qGray(shown.pixel(x, y)) > 128)
                    white |= QRect(x, y, 1, 1);
            }
        }
        // The time label's text lies over the photo's top middle; the photo's edges tell.
        EXPECT_NEAR(white.width(), c.shown.width(), 1);
        EXPECT_NEAR(white.height(), c.shown.height(), 1);
        EXPECT_NEAR(white.center().x(), square.center().x(), 1);
        EXPECT_NEAR(white.center().y(), square.center().y(), 1);
        // Each case closes the screen and waits for it before the next case opens a new one.
        opener->dismissViewController(false);
        ASSERT_TRUE(closed());
    }
}

TEST_F(PhotoDubScreen, ABuiltInTrackKeptFrom3To8GivesAFiveSecondMovie)
{
    ResourcesWithTrack resources;
    ASSERT_NO_FATAL_FAILURE(open(testsupport::fourQuarters(QSize(320, 320))));
    ASSERT_NO_FATAL_FAILURE(
        fromTheBuiltInTracks({dub, dub->btnmusic(), dub->btnfilm(), dub->btntrack()}));
    TrimViewController *trim = shownTrimScreen(dub);
    ASSERT_NE(trim, nullptr);
    EXPECT_NEAR(trim->et, 30, 0.1) << "the end is preset to the sound's own length";
    // A kept range from 3 to 8 seconds, so the movie must last 5 seconds.
    ASSERT_NO_FATAL_FAILURE(chooseRangeOnTrimScreen(trim, 3, 8, 0));

    ASSERT_TRUE(closed());
    ASSERT_EQ(movies.size(), 1);
    const QString movie = movies.first().toLocalFile();
    EXPECT_NEAR(testsupport::probedDuration(movie), 5.0, 0.2);
    EXPECT_EQ(testsupport::probedPictureSize(movie), QSize(320, 320));
    const QStringList kept = testsupport::soundPacketChecksums(PhotoDubViewController::oaname(0));
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_EQ(testsupport::soundPacketChecksums(movie), kept);
    // No status sign is left showing once the movie is made.
    EXPECT_FALSE(ui::StatusHud::isVisible());
}

// The movie of a long sound takes a moment to encode: it is made on a worker thread while the
// screen shows the busy sign and, while the making is held, the window keeps serving its events
// and the record button beneath the sign takes no tap.
TEST_F(PhotoDubScreen, ALongMovieIsMadeWhileTheScreenShowsItIsBusy)
{
    ResourcesWithTrack resources;
    ASSERT_NO_FATAL_FAILURE(open(testsupport::fourQuarters(QSize(1024, 1024))));
    ASSERT_NO_FATAL_FAILURE(
        fromTheBuiltInTracks({dub, dub->btnmusic(), dub->btnfilm(), dub->btntrack()}));
    TrimViewController *trim = shownTrimScreen(dub);
    ASSERT_NE(trim, nullptr);
    // HeldWork is set up before the range is chosen, so the movie's making is held as soon as it
    // starts.
    HeldWork held;
    ASSERT_NO_FATAL_FAILURE(chooseRangeOnTrimScreen(trim, 0, 30, 0));

    // The making must reach its hold off the main thread within the wait limit; otherwise the test
    // stops here.
    ASSERT_TRUE(held.waitUntilHolding(kPhotoDubWaitMs))
        << "the movie was not made off the main thread";
    const QPoint record = dub->btn()->mapTo(&window, dub->btn()->rect().center());
    EXPECT_TRUE(answersWhileBusy(&window, record));
    // A tap that went through the busy sign would have started a recording and set isdubbegin.
    EXPECT_EQ(dub->isdubbegin, 0) << "the record button beneath the busy sign took the tap";
    EXPECT_TRUE(movies.isEmpty());
    EXPECT_NE(opener->presentedViewController(), nullptr);
    // Releasing lets the making finish, so the screen then closes with one movie.
    held.release();

    ASSERT_TRUE(closed());
    ASSERT_EQ(movies.size(), 1);
    // The range from 0 to 30 seconds gives a 30-second movie.
    EXPECT_NEAR(testsupport::probedDuration(movies.first().toLocalFile()), 30.0, 0.2);
}

TEST_F(PhotoDubScreen, AMicrophoneThatStopsEndsTheRecordingAndTheMovieIsMadeOfWhatItRecorded)
{
    const auto microphone = testsupport::StoppableDevice::microphone(1000);
    DubScreenUser::useMicrophone(microphone->spec());
    ASSERT_NO_FATAL_FAILURE(open(testsupport::fourQuarters(QSize(64, 64))));
    const double before = capture::captureClock();
    ASSERT_TRUE(userinput::tap(dub->btn()));
    // A second in, the microphone stops, as an unplugged one does.
    ASSERT_TRUE(testsupport::runEventsUntil(
        [this] { return dub->audioRecorder() && dub->audioRecorder()->currentTime() >= 1.0; },
        kPhotoDubWaitMs));
    microphone->stop();
    // Nobody taps stop: the recording ends when the microphone stops.
    ASSERT_TRUE(closed());
    // The whole time from before the tap until the screen closed; the movie cannot hold more sound
    // than this, apart from the slack added below.
    const double held = capture::captureClock() - before;
    ASSERT_EQ(movies.size(), 1);
    const double seconds = testsupport::probedDuration(movies.first().toLocalFile());
    // The second of sound recorded before the stop.
    EXPECT_GT(seconds, 0.85);
    EXPECT_LT(seconds, held + testsupport::kLongestMediaPieceSeconds)
        << "the movie lasts longer than the sound was recorded";
    ASSERT_TRUE(
        testsupport::runEventsUntil([this] { return alert() != nullptr; }, kPhotoDubWaitMs));
    EXPECT_EQ(alert()->title(), QStringLiteral("Photo Dub"));
    // The seconds the alert reports for the movie's sound must agree with the probed length to
    // within 0.1 s.
    const auto told = keptSeconds(alert()->message(), "the movie's sound");
    ASSERT_TRUE(told) << alert()->message().toStdString();
    EXPECT_NEAR(*told, seconds, 0.1);
}

TEST_F(PhotoDubScreen, AMovieThatCannotBeMadeIsToldAndLeavesNoHalfMadeMovie)
{
    // Two ways to fail: a null photo, and a folder standing where the movie should be written.
    struct Case {
        const char *name;
        QImage photo;
        bool movieInTheWay; // "im.mp4" is a folder the movie cannot replace
    } cases[] = {
        {"no photo to show", QImage(), false},
        {"im.mp4 cannot be replaced", testsupport::fourQuarters(QSize(64, 64)), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString movie = PhotoDubViewController::oaname(2);
        if (c.movieInTheWay) {
            // A folder with a child stands at the movie's path, so the movie cannot replace it,
            // and the child shows afterwards that what was there stayed.
            ASSERT_TRUE(QDir().mkpath(movie + "/kept"));
        }
        ASSERT_NO_FATAL_FAILURE(open(c.photo));
        ASSERT_NO_FATAL_FAILURE(recordOverPhoto(dub, 0.5));
        ASSERT_NO_FATAL_FAILURE(expectFailureTold());
        EXPECT_EQ(QFileInfo(movie).isDir(), c.movieInTheWay);
        EXPECT_EQ(QFileInfo::exists(movie + "/kept"), c.movieInTheWay) << "what was there stays";
        // Each case cleans up the folder, closes the screen and clears the collected movies, so
        // the next case starts empty.
        QDir(movie).removeRecursively();
        opener->dismissViewController(false);
        ASSERT_TRUE(closed());
        movies.clear();
    }
}

TEST_F(PhotoDubScreen, ARefusedMicrophoneIsExplainedAndNothingRecords)
{
    // The next audio open is told it was refused with EACCES.
    capture::recordOpenResult(media::MediaType::Audio, EACCES);
    ASSERT_NO_FATAL_FAILURE(open(testsupport::fourQuarters(QSize(64, 64))));
    ASSERT_TRUE(userinput::tap(dub->btn()));
    // The alert is checked right after the tap, with no events run in between, so it must be shown
    // at once.
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message(),
        QStringLiteral("The microphone is disabled in privacy settings. Please enable it."));
    EXPECT_EQ(dub->isdubbegin, 0);
    EXPECT_EQ(dub->audioRecorder(), nullptr);
    EXPECT_FALSE(dub->navigationItem()->hidesBackButton());
    ASSERT_TRUE(userinput::tap(alert()->button(0)));
}

TEST_F(PhotoDubScreen, AMicrophoneThatCannotBeOpenedIsNamedWithItsReason)
{
    // A device that cannot be opened; the alert must give the open error's text.
    DubScreenUser::useMicrophone(QStringLiteral("alsa:hw:77,0"));
    ASSERT_NO_FATAL_FAILURE(open(testsupport::fourQuarters(QSize(64, 64))));
    ASSERT_TRUE(userinput::tap(dub->btn()));
    ASSERT_TRUE(testsupport::runEventsUntil([this] { return alert() != nullptr; }));
    EXPECT_EQ(alert()->title(), QStringLiteral("Microphone unavailable"));
    EXPECT_EQ(alert()->message(),
        QStringLiteral("The microphone could not be opened: cannot open alsa:hw:77,0: "
                       "Input/output error."));
    ASSERT_TRUE(userinput::tap(alert()->button(0)));
    EXPECT_EQ(dub->isdubbegin, 0);
    EXPECT_EQ(dub->audioRecorder(), nullptr);
    EXPECT_TRUE(userinput::reachable(dub->btn()));
}

// The back button keeps working while the microphone is still being opened, and nothing
// records behind it.
TEST_F(PhotoDubScreen, BackLeavesTheScreenWhileTheMicrophoneIsStillOpening)
{
    // The server takes the microphone's connection and never sends anything, so the opening stays
    // pending.
    testsupport::SilentServer server;
    DubScreenUser::useMicrophone(server.spec());
    ASSERT_NO_FATAL_FAILURE(open(testsupport::fourQuarters(QSize(64, 64))));
    ASSERT_TRUE(userinput::tap(dub->btn()));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return server.connections() > 0; }));
    EXPECT_FALSE(userinput::reachable(dub->btn())) << "the busy sign covers it";
    ASSERT_TRUE(userinput::tap(navigation->navigationBar()->backButton()));
    // The screen object itself must be deleted, which turns the QPointer null.
    ASSERT_TRUE(testsupport::runEventsUntil([this] { return !dub; }));
    EXPECT_EQ(alert(), nullptr);
    EXPECT_TRUE(movies.isEmpty());
}
