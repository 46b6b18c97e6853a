/*
 * Tests the sound recorder end to end. Each case picks the microphone through
 * testsupport::useDevices and makes a recorder with the fixture's AudioReports as its delegate. It
 * records for a span of capture-clock time while the event loop runs, then checks the delegate's
 * reports, the recorder's own state and the written file as read back by testsupport::probe. The
 * fixture owns a temporary folder that holds the output, and filesLeft lets a case check that
 * nothing but the finished file is left there. The last case opens no device and only checks which
 * sample rates and channel counts create accepts.
 */
#include "platform/capture/AudioRecorder.h"
#include "platform/capture/CaptureClock.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/platform/capture/StoppableDevice.h"
#include "tests/platform/capture/SyntheticDevices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using capture::AudioRecorder;

// Keeps what a recorder reports, and on which thread.
class AudioReports : public capture::AudioRecorderDelegate {
public:
    // Each finish report appends its flag, so a test can tell a single report from several or from
    // none.
    void audioRecorderDidFinishRecording(AudioRecorder *, bool flag) override
    {
        finished.push_back(flag);
        // The flag is ANDed, so once one report comes on another thread it stays false even if
        // later reports come on the main thread.
        onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
    }
    void audioRecorderEncodeErrorDidOccur(AudioRecorder *, const QString &error) override
    {
        errors << error;
        onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
    }
    std::vector<bool> finished;
    QStringList errors;
    // Starts true, so a case with no reports still reads as on the main thread; only an off-thread
    // report clears it.
    bool onMainThread = true;
};

class AudioRecorderTest : public ::testing::Test {
protected:
    // The output lies inside the QTemporaryDir, which by default removes itself and its files when
    // the fixture is destroyed.
    AudioRecorderTest() { output = QDir(folder.path()).filePath("ao0.m4a"); }

    std::unique_ptr<AudioRecorder> makeRecorder()
    {
        // Default settings; the first case checks that they come out as stereo AAC at 44100.
        auto recorder = AudioRecorder::create(output, AudioRecorder::Settings{});
        recorder->setDelegate(&reports);
        recorder->setMeteringEnabled(true);
        return recorder;
    }
    // Records for `seconds` of capture time and waits for the finished report.
    void record(AudioRecorder &recorder, double seconds)
    {
        // An ASSERT in a helper only returns from the helper, so the calling test goes on after a
        // failed record; the recorder's error text goes into the failure message.
        ASSERT_TRUE(recorder.record()) << recorder.error().toStdString();
        const double start = capture::captureClock();
        // Waits on the capture clock, with a limit of the span plus five seconds, for example 6000
        // ms for one second; the result is ignored, so stop comes either way.
        testsupport::runEventsUntil(
            [&] { return capture::captureClock() >= start + seconds; }, int(seconds * 1000) + 5000);
        recorder.stop();
        // The finished report does not come from stop itself but through the event loop, so the
        // helper runs events for up to 30 seconds until it arrives.
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return !reports.finished.empty(); }, 30000));
    }
    QStringList filesLeft() const
    {
        // Hidden files are listed too, so a leftover hidden working file would fail the check that
        // only ao0.m4a remains.
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
    QString output;
    AudioReports reports;
};

QJsonObject soundStream(const QString &path)
{
    // Takes the first stream's object from the probe's JSON; the recordings here hold a single
    // sound stream.
    return testsupport::probe(path).value("streams").toArray().first().toObject();
}

} // namespace

TEST_F(AudioRecorderTest, RecordsTheMicrophoneAsStereoAacAt44100ForTheTimeRecorded)
{
    testsupport::useDevices({}, testsupport::tone());
    auto recorder = makeRecorder();
    record(*recorder, 1.0);
    EXPECT_EQ(reports.finished, std::vector<bool>{true});
    EXPECT_TRUE(reports.errors.isEmpty());
    EXPECT_TRUE(reports.onMainThread);
    EXPECT_FALSE(recorder->isRecording());

    const QJsonObject info = testsupport::probe(output);
    EXPECT_EQ(info.value("streams").toArray().size(), 1);
    EXPECT_TRUE(info.value("format").toObject().value("format_name").toString().contains("m4a"));
    const QJsonObject sound = soundStream(output);
    EXPECT_EQ(sound.value("codec_name").toString(), "aac");
    EXPECT_EQ(sound.value("sample_rate").toString(), "44100");
    EXPECT_EQ(sound.value("channels").toInt(), 2);
    EXPECT_NEAR(sound.value("duration").toString().toDouble(), 1.0, 0.25);
    // The tone all through: FFmpeg's sine source plays at an eighth of full scale, and its one
    // channel goes into both of the recording's at 3 dB less. The loudest sample is read away
    // from the two ends, where the start and the stop cut the tone at any phase and the AAC
    // encoder's ringing at the cut reaches up to a decibel above the tone.
    EXPECT_NEAR(testsupport::maxVolume(output, 0.1, 0.9), -21.1, 1.0);
    // The mean sits 3 dB under the peak, as for a sine: an eighth of full scale is 20·log10(1/8) =
    // −18.06 dB, minus 3.01 gives −21.07 for the peak and −24.08 for the mean.
    EXPECT_NEAR(testsupport::meanVolume(output), -24.1, 1.0);
    // Exactly the finished file and no working files are left in the folder.
    EXPECT_EQ(filesLeft(), QStringList{"ao0.m4a"});
}

TEST_F(AudioRecorderTest, MetersTheToneWhileRecording)
{
    testsupport::useDevices({}, testsupport::tone());
    auto recorder = makeRecorder();
    ASSERT_TRUE(recorder->record());
    // The meter reads a sine an eighth of full scale spread over two channels: peak -21 dB,
    // average 3 dB lower.
    ASSERT_TRUE(testsupport::runEventsUntil([&] {
        // The meter reads only once updateMeters is called, so it is called on each poll; the loop
        // ends once channel 1 rises above −40 dB, showing the tone has reached the second channel.
        recorder->updateMeters();
        return recorder->peakPowerForChannel(1) > -40;
    }));
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_NEAR(recorder->peakPowerForChannel(0), -21.07, 0.5);
    EXPECT_NEAR(recorder->averagePowerForChannel(0), -24.08, 0.5);
    recorder->stop();
    // Stopping and waiting for the report lets the recording end inside the test rather than after
    // it.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !reports.finished.empty(); }, 30000));
}

TEST_F(AudioRecorderTest, TheCurrentTimeCountsOnlyWhileRecording)
{
    testsupport::useDevices({}, testsupport::tone());
    auto recorder = makeRecorder();
    EXPECT_EQ(recorder->currentTime(), 0);
    // before is read ahead of record, so now − before bounds the shown time from above even when
    // record itself takes a while.
    const double before = capture::captureClock();
    ASSERT_TRUE(recorder->record());
    const double start = capture::captureClock();
    testsupport::runEventsUntil([&] { return capture::captureClock() >= start + 0.5; });
    const double shown = recorder->currentTime();
    // start is read after record returns, so at least the half second waited must show.
    EXPECT_GE(shown, 0.5);
    EXPECT_LE(shown, capture::captureClock() - before);
    recorder->stop();
    // The time drops to zero at stop, before the finish report comes, and stays there after it.
    EXPECT_EQ(recorder->currentTime(), 0);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !reports.finished.empty(); }, 30000));
    EXPECT_EQ(recorder->currentTime(), 0);
}

TEST_F(AudioRecorderTest, AMicrophoneAt48kHzIsRecordedAt44100)
{
    // A 48 kHz sine stands for the microphone; the file still has to come out at 44100.
    testsupport::useDevices({}, "lavfi:sine=frequency=440:sample_rate=48000");
    auto recorder = makeRecorder();
    record(*recorder, 0.5);
    ASSERT_EQ(reports.finished, std::vector<bool>{true});
    EXPECT_EQ(soundStream(output).value("sample_rate").toString(), "44100");
}

TEST_F(AudioRecorderTest, AMicrophoneThatStopsEndsTheRecordingAndKeepsItsSound)
{
    // A microphone that the test can stop in the middle of a recording.
    const auto microphone = testsupport::StoppableDevice::microphone();
    testsupport::useDevices({}, microphone->spec());
    auto recorder = makeRecorder();
    const double start = capture::captureClock();
    ASSERT_TRUE(recorder->record());
    // Half a second in, the microphone stops, as one that is unplugged.
    testsupport::runEventsUntil([&] { return recorder->currentTime() >= 0.5; }, 5500);
    microphone->stop();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !reports.finished.empty(); }, 30000));
    // held is the capture time from before record to the finish report, the most the file may
    // honestly hold.
    const double held = capture::captureClock() - start;
    EXPECT_EQ(reports.finished, std::vector<bool>{true});
    EXPECT_TRUE(reports.errors.isEmpty()) << reports.errors.join(' ').toStdString();
    EXPECT_TRUE(reports.onMainThread);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_TRUE(recorder->microphoneStopped());
    EXPECT_GT(recorder->recordedSeconds(), 0.4);
    // The recorded seconds may go past held by at most testsupport::kLongestMediaPieceSeconds.
    EXPECT_LT(recorder->recordedSeconds(), held + testsupport::kLongestMediaPieceSeconds)
        << "the file holds more than the time it was recorded";
    // The file's probed duration matches what the recorder reports within 50 ms.
    EXPECT_NEAR(testsupport::probedDuration(output), recorder->recordedSeconds(), 0.05);
    EXPECT_EQ(filesLeft(), QStringList{"ao0.m4a"});
}

TEST_F(AudioRecorderTest, AMicrophoneThatCannotBeOpenedRecordsNothing)
{
    // A lavfi address naming no source, so the microphone cannot be opened.
    testsupport::useDevices({}, "lavfi:nosuchsource");
    auto recorder = makeRecorder();
    EXPECT_FALSE(recorder->prepareToRecord());
    EXPECT_FALSE(recorder->record());
    EXPECT_FALSE(recorder->error().isEmpty());
    EXPECT_FALSE(recorder->isRecording());
    // Not even a partial or hidden file is left behind.
    EXPECT_TRUE(filesLeft().isEmpty());
}

// Only create is called, so no device is opened; a refused setting gives a null recorder and a
// non-empty error, an accepted one the reverse.
TEST(AudioRecorder, RefusesSettingsItCannotRecord)
{
    struct Case {
        int rate;
        int channels;
        bool accepted;
    };
    // Two channels at 44100 or 48000 are accepted; 45000, mono and three channels are refused.
    const Case cases[] = {{44100, 2, true}, {48000, 2, true}, {45000, 2, false}, {44100, 1, false},
        {44100, 3, false}};
    for (const Case &c : cases) {
        QString error;
        const auto recorder = AudioRecorder::create("ao.m4a", {c.rate, c.channels}, &error);
        EXPECT_EQ(recorder != nullptr, c.accepted) << c.rate << " " << c.channels;
        EXPECT_EQ(error.isEmpty(), c.accepted);
    }
}
