#include "dubbing/DubViewController.h"
#include "editor/VScrubber.h"
#include "engine/EditCmd.h"
#include "platform/capture/Authorization.h"
#include "platform/capture/CaptureClock.h"
#include "platform/media/Asset.h"
#include "platform/media/Player.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "tests/ClipFixtures.h"
#include "tests/Screenshots.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/dubbing/DubScreenUser.h"
#include "tests/editor/StripScrubs.h"
#include "tests/platform/capture/StoppableDevice.h"
#include "tests/tools/TrimOnScreen.h"

#include <QAbstractButton>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <cerrno>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

// The synthetic microphone: a 1000 Hz tone, apart from any sound of the clips (the clock
// clip's is 440 Hz). Read from a second or less, a recording's first few milliseconds of
// silence take a little off the frequency.
const QString kMicrophone = QStringLiteral("lavfi:sine=frequency=1000:sample_rate=44100");
constexpr double kTone = 1000;
constexpr double kToneSlack = 25;

// The sound track of the working video as the main screen plays it: the path of its first
// piece, empty without one.
QString playedSoundFile(const MainScreenHost &host)
{
    const auto item = host.screen->vview()->player()->currentItem();
    if (!item)
        return {};
    for (const auto &track : item->tracks()) {
        if (track->mediaType() == media::MediaType::Audio && !track->segments().empty())
            return track->segments().front().path;
    }
    return {};
}

double exportedToneFrequency(MainScreenHost &host, double seconds)
{
    const QString movie = host.exportMovie();
    EXPECT_FALSE(movie.isEmpty()) << "the export failed";
    return toneFrequency(decodedSound(movie, seconds), 1, 44100);
}

class DubScreen : public ::testing::Test {
protected:
    DubScreen()
    {
        // Whatever a test before told of the microphone's permission is forgotten.
        capture::forgetOpenResults();
        DubScreenUser::useMicrophone(kMicrophone);
    }
    // A refused microphone stays with the test that refused it.
    ~DubScreen() override { capture::forgetOpenResults(); }

    MainScreenHost host;
    DubScreenUser user{host};
};

} // namespace

TEST_F(DubScreen, RecordingTwoSecondsOverTheSampleGivesTheMainScreenTheTone)
{
    const double sampleSeconds = host.screen->asset()->duration().seconds();
    ASSERT_NO_FATAL_FAILURE(user.open(0));
    EXPECT_EQ(user.dub->ismix, 0);
    EXPECT_EQ(user.dub->settingsItem(), nullptr);

    ASSERT_TRUE(user.waitForPlayer());
    const double before = capture::captureClock();
    ASSERT_TRUE(userinput::tap(user.dub->btn()));
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return user.dub->audioRecorder() && user.dub->audioRecorder()->isRecording(); }));
    EXPECT_EQ(user.dub->isdubbegin, 1);
    EXPECT_TRUE(user.dub->vview()->isPlaying());
    EXPECT_FALSE(user.dub->doneItem()->isEnabled());
    EXPECT_FALSE(user.dub->btnfilm()->isEnabled());
    testsupport::saveScreenshot(user.dub->view()->window(), QStringLiteral("dub-recording.png"));
    const double start = capture::captureClock();
    testsupport::runEventsUntil([&] { return capture::captureClock() >= start + 2.0; }, 7000);
    ASSERT_TRUE(userinput::tap(user.dub->btn()));
    const RecordedSpan span{2.0, capture::captureClock() - before};
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return user.recordingFinished(); }, 30000));
    EXPECT_EQ(user.dub->isdub, 1);
    EXPECT_TRUE(user.dub->doneItem()->isEnabled());

    ASSERT_NO_FATAL_FAILURE(user.tapDone());
    ASSERT_TRUE(user.closed());
    unsigned channels = 0, rate = 0;
    const auto samples = wavSamples(DubViewController::oaname(2), &channels, &rate);
    EXPECT_EQ(channels, 2u);
    EXPECT_EQ(rate, 44100u);
    EXPECT_TRUE(lastsWithin(double(samples.size()) / 2 / 44100, span, 0.2));
    EXPECT_NEAR(toneFrequency(samples, channels, rate), kTone, kToneSlack);

    // The main screen plays the sample's pictures with the new sound, and exports it.
    EXPECT_NEAR(host.screen->asset()->duration().seconds(), sampleSeconds, 0.1);
    EXPECT_FALSE(host.screen->asset()->tracksWithMediaType(media::MediaType::Video).empty());
    EXPECT_TRUE(
        testsupport::runEventsUntil([&] { return playedSoundFile(host).endsWith(".wav"); }));
    EXPECT_NEAR(exportedToneFrequency(host, 1.5), kTone, kToneSlack);
}

TEST_F(DubScreen, RecordingTwiceUsesTheOtherFileEachTime)
{
    ASSERT_NO_FATAL_FAILURE(user.open(0));
    ASSERT_NO_FATAL_FAILURE(user.record(0.5));
    EXPECT_EQ(user.dub->aonum, 1);
    EXPECT_TRUE(QFile::exists(DubViewController::oaname(1)));
    ASSERT_NO_FATAL_FAILURE(user.record(0.5));
    EXPECT_EQ(user.dub->aonum, 0);
    EXPECT_TRUE(QFile::exists(DubViewController::oaname(0)));
    EXPECT_EQ(user.alert(), nullptr);
}

TEST_F(DubScreen, DoneWithoutANewSoundReportsNothing)
{
    const auto before = host.screen->asset();
    ASSERT_NO_FATAL_FAILURE(user.open(0));
    ASSERT_NO_FATAL_FAILURE(user.tapDone());
    ASSERT_TRUE(user.closed());
    EXPECT_EQ(host.screen->asset(), before);
    EXPECT_FALSE(QFile::exists(DubViewController::oaname(2)));
}

TEST_F(DubScreen, AMicrophoneThatStopsEndsTheRecordingAndWhatItRecordedIsTheNewSound)
{
    ASSERT_NO_FATAL_FAILURE(user.open(0));
    ASSERT_NO_FATAL_FAILURE(user.record(0.4));
    ASSERT_EQ(user.dub->aonum, 1);
    // The next recording's microphone stops a second and a half in.
    const auto microphone = testsupport::StoppableDevice::microphone(kTone);
    DubScreenUser::useMicrophone(microphone->spec());
    ASSERT_TRUE(user.waitForPlayer());
    const double before = capture::captureClock();
    ASSERT_TRUE(userinput::tap(user.dub->btn()));
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] {
            const capture::AudioRecorder *recorder = user.dub->audioRecorder();
            return recorder && recorder->currentTime() >= 1.5;
        },
        30000));
    microphone->stop();
    // Nobody taps stop: the recording ends when the microphone stops.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return user.alert() != nullptr; }, 30000));
    const double held = capture::captureClock() - before;
    EXPECT_TRUE(user.recordingFinished());
    EXPECT_EQ(user.alert()->title(), QStringLiteral("Dub"));
    const auto told = keptSeconds(user.alert()->message(), "the new sound");
    ASSERT_TRUE(told) << user.alert()->message().toStdString();
    EXPECT_EQ(user.dub->aonum, 0) << "the sound recorded before the stop is not the current one";
    EXPECT_EQ(user.dub->isdub, 1);
    EXPECT_TRUE(user.dub->doneItem()->isEnabled());
    const double kept = testsupport::probedDuration(DubViewController::oaname(0));
    // The second and a half of sound recorded before the stop.
    EXPECT_GT(kept, 1.35);
    EXPECT_LT(kept, held + testsupport::kLongestMediaPieceSeconds)
        << "the sound lasts longer than it was recorded";
    EXPECT_NEAR(*told, kept, 0.1);
    ASSERT_TRUE(userinput::tap(user.alert()->button(0)));

    // Done hands on the sound recorded until the stop.
    ASSERT_NO_FATAL_FAILURE(user.tapDone());
    ASSERT_TRUE(user.closed());
    unsigned channels = 0, rate = 0;
    const auto samples = wavSamples(DubViewController::oaname(2), &channels, &rate);
    EXPECT_NEAR(double(samples.size()) / 2 / 44100, kept, 0.05);
    // Its last second is the microphone's tone (silence a loaded machine left before the first
    // sound would take off the frequency of the whole).
    ASSERT_GT(samples.size(), 2u * 44100);
    const std::vector<int16_t> lastSecond(samples.end() - 2 * 44100, samples.end());
    EXPECT_NEAR(toneFrequency(lastSecond, channels, rate), kTone, kToneSlack);
}

TEST_F(DubScreen, ARefusedMicrophoneIsExplainedAndNothingRecords)
{
    capture::recordOpenResult(media::MediaType::Audio, EACCES);
    ASSERT_NO_FATAL_FAILURE(user.open(0));
    ASSERT_TRUE(userinput::tap(user.dub->btn()));
    ASSERT_NE(user.alert(), nullptr);
    EXPECT_EQ(user.alert()->message(),
        QStringLiteral("The microphone is disabled in privacy settings. Please enable it."));
    EXPECT_EQ(user.dub->isdubbegin, 0);
    EXPECT_EQ(user.dub->audioRecorder(), nullptr);
    ASSERT_TRUE(userinput::tap(user.alert()->button(0)));
    ASSERT_NO_FATAL_FAILURE(user.tapCancel());
    EXPECT_TRUE(user.closed());
}

// A take over the whole of a trimmed clip, which runs on a little past its pictures, is cut at
// their end: the export has exactly their frames, the last one a picture. Undoing the trim
// made before the dub leaves the dub over the pictures it was recorded over (source 2-5 s);
// the rest of the video has its own sound again. Redo gives the trimmed video and its dub.
TEST_F(DubScreen, UndoingATrimMadeBeforeADubKeepsTheDubOverItsPictures)
{
    ASSERT_TRUE(host.load(testsupport::clockClip(10)));
    ASSERT_NO_FATAL_FAILURE(trimOnScreen(host, 2, 5, 0));
    ASSERT_NEAR(host.screen->asset()->duration().seconds(), 3, 0.1);
    ASSERT_NO_FATAL_FAILURE(user.open(0));
    ASSERT_TRUE(user.waitForPlayer());
    ASSERT_TRUE(userinput::tap(user.dub->btn()));
    ASSERT_TRUE(testsupport::runEventsUntil([this] { return user.dub->isdubbegin == 1; }));
    // The video's end ends the take.
    ASSERT_TRUE(testsupport::runEventsUntil([this] { return user.recordingFinished(); }, 30000));
    ASSERT_NO_FATAL_FAILURE(user.tapDone());
    ASSERT_TRUE(user.closed());

    struct Case {
        const char *name;
        ui::Button *(*button)(CaptureViewController *);
        int frames;
        double firstPicture; // the source time of the first frame
        // Where the dub's tone (1000 Hz) and the clip's own (440 Hz) are heard, in seconds
        // of the export.
        std::vector<std::tuple<double, double, double>> heard;
    } cases[] = {
        {"dubbed", nullptr, 90, 2, {{0.2, 2.8, kTone}}},
        {"undone", [](CaptureViewController *s) { return s->undobtn(); }, 300, 0,
            {{0.2, 1.8, 440}, {2.2, 4.8, kTone}, {5.2, 9.8, 440}}},
        {"redone", [](CaptureViewController *s) { return s->redobtn(); }, 90, 2,
            {{0.2, 2.8, kTone}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.button) {
            ASSERT_TRUE(userinput::tap(c.button(host.screen)));
        }
        const QString movie = host.exportMovie();
        ASSERT_FALSE(movie.isEmpty());
        const QJsonArray streams = testsupport::probe(movie)["streams"].toArray();
        for (const auto &stream : streams) {
            if (stream.toObject()["codec_type"] == "video") {
                EXPECT_EQ(stream.toObject()["nb_frames"].toString().toInt(), c.frames);
            }
        }
        const double last = (c.frames - 1) / 30.0;
        EXPECT_NEAR(testsupport::clockTime(
                        testsupport::frameAt(movie, testsupport::probedPictureSize(movie), last)),
            c.firstPicture + last, 0.1)
            << "the last frame shows a picture";
        const std::vector<int16_t> sound = decodedSound(movie, 10);
        for (const auto &[from, to, frequency] : c.heard) {
            const auto first = sound.begin() + std::min(sound.size(), size_t(from * 44100));
            const auto end = sound.begin() + std::min(sound.size(), size_t(to * 44100));
            EXPECT_NEAR(toneFrequency({first, end}, 1, 44100), frequency, kToneSlack)
                << from << " to " << to << " s";
        }
    }
}

TEST_F(DubScreen, ScrubbingTheStripSeeksThePlayerAndSaysSoAsAtTheEndOfAGlide)
{
    ASSERT_TRUE(host.load(testsupport::clockClip(10)));
    ASSERT_NO_FATAL_FAILURE(user.open(0));
    ASSERT_TRUE(user.waitForPlayer());
    VScrubber *strip = user.dub->sc();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return strip->N > 0; }));

    const StripScrubs scrubs = scrubStrip(strip);
    EXPECT_GT(scrubs.stopped, 0);
    EXPECT_GT(scrubs.rested, scrubs.stopped);
    // This screen tells a drag that stops where the finger lifts as the end of a glide.
    expectLinesInOrder(scrubs.log,
        {"Scrolling...", "scrollViewDidEndDragging  -  End of Scrolling.,0",
            "scrollViewDidEndDecelerating  -   End of Scrolling.", consoleTime(scrubs.stopped),
            "now seek begin", "now seek end", "Scrolling...",
            "scrollViewDidEndDragging  -  End of Scrolling.,1",
            "scrollViewDidEndDecelerating  -   End of Scrolling.", consoleTime(scrubs.rested),
            "now seek begin", "now seek end"});
    EXPECT_FALSE(user.dub->vview()->isPlaying());
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] {
            return std::abs(user.dub->vview()->player()->currentTime().seconds() - scrubs.rested)
                < 0.2;
        },
        testsupport::kFrameWaitMs));
}
