/*
 * Tests the movie recorder over a running capture session. The fixture picks a 160x120 test
 * picture and a tone, and makeRecorder builds a recorder for a session with Reports as its
 * delegate. record and recordFor then drive it for a span of capture-clock time while the event
 * loop runs. Each case checks the delegate's outcomes, the recorder's state and the movie as read
 * by testsupport::probe or media::Asset. While a take runs, the movie sits in a hidden file and
 * the output name appears only once it is complete, and hiddenFiles checks that no hidden file is
 * left behind.
 */
#include "platform/capture/MovieRecorder.h"
#include "platform/capture/CaptureClock.h"
#include "platform/capture/CaptureDevice.h"
#include "platform/media/Asset.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/platform/capture/StoppableDevice.h"
#include "tests/platform/capture/SyntheticDevices.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using capture::MovieRecorder;

// Keeps what a recorder reports.
class Reports : public capture::MovieRecorderDelegate {
public:
    void recorderRecordingDidBegin(MovieRecorder *) override { ++began; }
    void recorderRecordingDidFinish(
        MovieRecorder *, const QString &, const capture::RecordingOutcome &outcome) override
    {
        // Each outcome's error is kept, empty on success, so a list of empty strings means every
        // take finished without error.
        finished << outcome.error;
        outcomes.push_back(outcome);
    }
    int began = 0;
    QStringList finished; // the errors
    std::vector<capture::RecordingOutcome> outcomes;
};

class MovieRecorderTest : public ::testing::Test {
protected:
    MovieRecorderTest()
    {
        // Cases that need a stoppable device call useDevices again before makeRecorder, which
        // replaces these.
        testsupport::useDevices(testsupport::smallTestPicture(), testsupport::tone());
        output = QDir(folder.path()).filePath("output.mov");
    }
    void makeRecorder(std::shared_ptr<capture::CaptureSession> running)
    {
        // The fixture holds the session, so it stays alive alongside the recorder for the whole
        // test.
        session = std::move(running);
        recorder = MovieRecorder::create(session, output);
        recorder->setDelegate(&reports);
    }
    // Starts recording and waits until it has run for `seconds` of capture time; the time
    // it started at.
    double recordFor(double seconds, int orientation = 3)
    {
        const double start = capture::captureClock();
        recorder->startRecordingWithOrientation(orientation);
        testsupport::runEventsUntil(
            [&] { return capture::captureClock() >= start + seconds; }, int(seconds * 1000) + 5000);
        return start;
    }
    // Records for `seconds` of capture time and waits for the finished report.
    void record(double seconds, int orientation = 3)
    {
        // Counting the reports first lets record run again on the same recorder and wait for one
        // more report rather than for any.
        const int finishedBefore = reports.finished.size();
        recordFor(seconds, orientation);
        recorder->stopRecording();
        ASSERT_TRUE(testsupport::runEventsUntil(
            [&] { return reports.finished.size() > finishedBefore; }, 30000));
    }
    QStringList hiddenFiles() const
    {
        return QDir(folder.path())
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
            .filter(QRegularExpression("^\\."));
    }
    static double seconds(const QJsonObject &object)
    {
        // The probe gives durations as strings.
        return object.value("duration").toString().toDouble();
    }

    QTemporaryDir folder;
    QString output;
    Reports reports;
    std::shared_ptr<capture::CaptureSession> session;
    std::shared_ptr<MovieRecorder> recorder;
};

} // namespace

TEST_F(MovieRecorderTest, RecordsPicturesAndSoundForTheTimeRecorded)
{
    makeRecorder(testsupport::runningSession());
    EXPECT_TRUE(recorder->recordsVideo());
    EXPECT_TRUE(recorder->recordsAudio());
    record(1.0);
    ASSERT_EQ(reports.finished, QStringList{QString()});
    EXPECT_EQ(reports.began, 1);
    EXPECT_FALSE(recorder->isRecording());

    const QJsonObject info = testsupport::probe(output);
    const QJsonArray streams = info.value("streams").toArray();
    ASSERT_EQ(streams.size(), 2);
    QJsonObject video, audio;
    for (const auto &stream : streams)
        (stream.toObject().value("codec_type") == "video" ? video : audio) = stream.toObject();
    EXPECT_EQ(video.value("codec_name").toString(), "h264");
    EXPECT_EQ(video.value("width").toInt(), 160);
    EXPECT_EQ(video.value("height").toInt(), 120);
    EXPECT_EQ(audio.value("codec_name").toString(), "aac");
    EXPECT_EQ(
        info.value("format").toObject().value("format_name").toString(), "mov,mp4,m4a,3gp,3g2,mj2");
    EXPECT_NEAR(seconds(video), 1.0, 0.3);
    // Pictures and sound cover the same time.
    EXPECT_NEAR(seconds(audio), seconds(video), 0.1);
    EXPECT_TRUE(hiddenFiles().isEmpty());
}

TEST_F(MovieRecorderTest, KeepsTheCaptureOrientationAsTheDisplayMatrix)
{
    struct Case {
        int orientation;
        core::AffineTransform transform;
    };
    // Orientation 1 keeps the picture as it is; 2 and the quarter turns 3 and 4 carry translations
    // of 160 or 120, the picture's width and height.
    const Case cases[] = {
        {1, core::AffineTransform::identity()},
        {2, {-1, 0, 0, -1, 160, 120}},
        {3, {0, -1, 1, 0, 0, 160}},
        {4, {0, 1, -1, 0, 120, 0}},
    };
    makeRecorder(testsupport::runningSession());
    for (const Case &c : cases) {
        // One recorder is used for all four cases, so each take replaces the movie from the case
        // before.
        record(0.3, c.orientation);
        ASSERT_TRUE(reports.finished.last().isEmpty()) << reports.finished.last().toStdString();
        const auto movie = media::Asset::fromFile(output);
        const auto tracks = movie->tracksWithMediaType(media::MediaType::Video);
        ASSERT_EQ(tracks.size(), 1u);
        EXPECT_EQ(tracks.front()->preferredTransform(), c.transform) << c.orientation;
        // The natural size stays 160x120 for every orientation; only the transform changes.
        EXPECT_EQ(tracks.front()->naturalSize(), (core::Size{160, 120}));
    }
}

TEST_F(MovieRecorderTest, TheMovieCarriesItsNameOnlyOnceItIsComplete)
{
    makeRecorder(testsupport::runningSession());
    const double start = capture::captureClock();
    recorder->startRecordingWithOrientation(3);
    // Waits for the begin report before looking at the files.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return reports.began == 1; }));
    EXPECT_TRUE(recorder->isRecording());
    // While recording, the output name does not exist yet and exactly one hidden file does.
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(hiddenFiles().size(), 1);
    // A few pictures in: a recording stopped before the camera's first picture has nothing to
    // keep and fails, which is not what this case is about.
    testsupport::runEventsUntil([&] { return capture::captureClock() >= start + 0.3; }, 5000);
    recorder->stopRecording();
    // isRecording is false at once after stopRecording, before the finish report.
    EXPECT_FALSE(recorder->isRecording());
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return reports.finished.size() == 1; }, 30000));
    EXPECT_TRUE(QFile::exists(output));
    EXPECT_TRUE(hiddenFiles().isEmpty());
}

TEST_F(MovieRecorderTest, ASecondRecordingReplacesTheFirst)
{
    makeRecorder(testsupport::runningSession());
    record(1.2);
    record(0.4);
    ASSERT_EQ(reports.finished, (QStringList{QString(), QString()}));
    const double duration = seconds(testsupport::probe(output).value("format").toObject());
    // A duration near 0.4 rather than 1.6 shows the second take replaced the first instead of
    // being added to it.
    EXPECT_NEAR(duration, 0.4, 0.25);
}

TEST_F(MovieRecorderTest, ACameraThatStopsDeliveringEndsTheRecordingWhereItsPicturesEnd)
{
    const auto camera = testsupport::StoppableDevice::camera(160, 120);
    testsupport::useDevices(camera->spec(), testsupport::tone());
    makeRecorder(testsupport::runningSession());
    // A second in, the camera stops, as one that is unplugged.
    const double start = recordFor(1.0);
    camera->stop();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return reports.finished.size() == 1; }, 30000));
    // held is the capture time from the start to the finish report, the most the movie may
    // honestly hold.
    const double held = capture::captureClock() - start;
    const capture::RecordingOutcome &cut = reports.outcomes.front();
    EXPECT_TRUE(cut.error.isEmpty()) << cut.error.toStdString();
    // The camera's stop ends the take without an error and names video as the device that stopped.
    EXPECT_EQ(cut.stoppedDevice, media::MediaType::Video);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_TRUE(hiddenFiles().isEmpty());
    // The movie holds the pictures up to the stop, and sound as long as they.
    const QJsonArray streams = testsupport::probe(output).value("streams").toArray();
    ASSERT_EQ(streams.size(), 2);
    for (const auto &stream : streams)
        EXPECT_NEAR(seconds(stream.toObject()), cut.seconds, 0.15);
    EXPECT_GT(cut.seconds, 0.3);
    EXPECT_LT(cut.seconds, held + testsupport::kLongestMediaPieceSeconds)
        << "the movie holds more than the time it was recorded";

    // The next recording has no pictures to get: it ends at once, leaving the movie before it.
    const auto bytes = [this] {
        QFile file(output);
        // Reads the whole movie, or gives an empty array if it cannot be opened.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray kept = bytes();
    ASSERT_FALSE(kept.isEmpty());
    // With the camera stopped, this take ends by itself with an error, and the movie from the take
    // before stays byte for byte.
    recorder->startRecordingWithOrientation(3);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return reports.finished.size() == 2; }, 10000));
    EXPECT_EQ(reports.outcomes.back().stoppedDevice, media::MediaType::Video);
    EXPECT_EQ(reports.finished.back(),
        QStringLiteral("the camera stopped delivering before anything was recorded"));
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_EQ(bytes(), kept);
    EXPECT_TRUE(hiddenFiles().isEmpty());
}

// On a busy machine sound reaches the recorder ahead of the pictures captured at the same
// time, so sound can be written past the camera's last picture before its end is heard of.
TEST_F(MovieRecorderTest, ATakeCutByTheCameraLastsAsLongAsItReportsWhenSoundRanAhead)
{
    const auto camera = testsupport::StoppableDevice::camera(160, 120);
    testsupport::useDevices(camera->spec(), testsupport::tone());
    makeRecorder(testsupport::runningSession());
    recorder->startRecordingWithOrientation(3);
    // Two seconds of sound handed over at once, ahead of the camera, which stops a second in.
    const int rate = session->audioSampleRate();
    ASSERT_GT(rate, 0);
    const double start = capture::captureClock();
    recorder->captureAudio(
        capture::AudioSample{start, rate, std::vector<float>(size_t(2 * rate) * 2, 0.0f)});
    testsupport::runEventsUntil([&] { return capture::captureClock() >= start + 1.0; }, 6000);
    camera->stop();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return reports.finished.size() == 1; }, 30000));
    const capture::RecordingOutcome &cut = reports.outcomes.front();
    EXPECT_TRUE(cut.error.isEmpty()) << cut.error.toStdString();
    EXPECT_EQ(cut.stoppedDevice, media::MediaType::Video);
    // Over 1.9 s shows the take kept the sound handed over ahead, instead of cutting at the
    // camera's last picture a second in.
    EXPECT_GT(cut.seconds, 1.9);
    const QJsonArray streams = testsupport::probe(output).value("streams").toArray();
    ASSERT_EQ(streams.size(), 2);
    for (const auto &stream : streams)
        EXPECT_NEAR(seconds(stream.toObject()), cut.seconds, 0.15);
}

TEST_F(MovieRecorderTest, AMicrophoneThatStopsEndsTheRecordingAndLaterOnesHaveNoSound)
{
    const auto microphone = testsupport::StoppableDevice::microphone();
    testsupport::useDevices(testsupport::smallTestPicture(), microphone->spec());
    makeRecorder(testsupport::runningSession());
    // A second in, the microphone stops, as one that is unplugged.
    const double start = recordFor(1.0);
    microphone->stop();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return reports.finished.size() == 1; }, 30000));
    const double held = capture::captureClock() - start;
    const capture::RecordingOutcome &cut = reports.outcomes.front();
    EXPECT_TRUE(cut.error.isEmpty()) << cut.error.toStdString();
    // This time the microphone is named as the device that stopped.
    EXPECT_EQ(cut.stoppedDevice, media::MediaType::Audio);
    EXPECT_GT(cut.seconds, 0.3);
    EXPECT_LT(cut.seconds, held + testsupport::kLongestMediaPieceSeconds)
        << "the movie holds more than the time it was recorded";
    EXPECT_NEAR(testsupport::probedDuration(output), cut.seconds, 0.15);

    // The camera still delivers: the next recording has its pictures, without sound.
    record(0.5);
    EXPECT_TRUE(reports.finished.back().isEmpty()) << reports.finished.back().toStdString();
    EXPECT_FALSE(reports.outcomes.back().stoppedDevice.has_value());
    const QJsonArray streams = testsupport::probe(output).value("streams").toArray();
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams.first().toObject().value("codec_name").toString(), "h264");
}

TEST_F(MovieRecorderTest, ASessionWithOnlyAMicrophoneRecordsSoundOnly)
{
    // A session built by hand with only the default microphone as its input, running before the
    // recorder is made.
    auto soundOnly = capture::CaptureSession::create();
    soundOnly->addInput(capture::CaptureDeviceInput::deviceInputWithDevice(
        capture::CaptureDevice::defaultDeviceWithMediaType(media::MediaType::Audio)));
    soundOnly->startRunning();
    makeRecorder(soundOnly);
    // With no camera in the session, the recorder reports that it records sound only.
    EXPECT_FALSE(recorder->recordsVideo());
    EXPECT_TRUE(recorder->recordsAudio());
    record(0.5);
    ASSERT_EQ(reports.finished, QStringList{QString()});
    const QJsonArray streams = testsupport::probe(output).value("streams").toArray();
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams.first().toObject().value("codec_name").toString(), "aac");
}
