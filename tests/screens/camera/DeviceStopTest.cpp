// A camera or microphone that stops delivering while the screen is open, as an unplugged one
// does: the test stops it where it means to, before, during or after a take.

#include "platform/media/Asset.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "screens/camera/KSHCaptureButton.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/platform/capture/StoppableDevice.h"
#include "tests/screens/camera/CameraScreen.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

class CameraStopTest : public testsupport::CameraScreenTest {
protected:
    // Waits until the screen says something without being touched; true once it did.
    bool toldUntouched() const
    {
        return testsupport::runEventsUntil([this] { return !openAlerts().isEmpty(); }, 30000);
    }

    // A tap on record says `told` again and records nothing.
    void recordIsRefusedWith(const QString &told)
    {
        ASSERT_TRUE(userinput::tap(view()->recordBtn()));
        ASSERT_EQ(openAlerts().size(), 1);
        EXPECT_EQ(alertText(), told);
        EXPECT_FALSE(view()->captureManager()->recorder()->isRecording());
        EXPECT_FALSE(view()->recordBtn()->isSelected());
        dismissAlert();
    }

    // Taps record and waits until the screen has counted `seconds` of recording, so the
    // recording has surely begun and holds media.
    void recordUntilCounted(double seconds)
    {
        ASSERT_TRUE(userinput::tap(view()->recordBtn()));
        ASSERT_TRUE(testsupport::runEventsUntil(
            [this] { return view()->durationTimer() != nullptr; }, 20000));
        // It counts tenths of a second in a float.
        ASSERT_TRUE(testsupport::runEventsUntil(
            [&] { return view()->duration() >= seconds - 0.05; }, 30000));
    }

    // Waits until a take ended without a tap on stop, and the screen stopped counting.
    void waitForTheTakeToEndUntouched()
    {
        ASSERT_TRUE(
            testsupport::runEventsUntil([this] { return view()->doneBtn()->isVisible(); }, 30000));
        EXPECT_FALSE(view()->recordBtn()->isSelected());
        EXPECT_TRUE(testsupport::runEventsUntil([this] {
            return view()->durationTimer() == nullptr;
        })) << "the screen went on counting after the stop";
    }
};

// The number of pictures in a movie's video stream.
int pictureCount(const QString &movie)
{
    for (const auto &stream : testsupport::probe(movie).value("streams").toArray())
        if (stream.toObject().value("codec_type") == "video")
            return stream.toObject().value("nb_frames").toString().toInt();
    return 0;
}

// Whether a movie has sound.
bool hasSound(const QString &movie)
{
    return !media::Asset::fromFile(movie)->tracksWithMediaType(media::MediaType::Audio).empty();
}

} // namespace

// The camera stops a second into a take: the take ends there without a tap, is kept, and Done
// merges it.
TEST_F(CameraStopTest, ACameraThatStopsDuringATakeEndsItThereAndDoneMergesWhatWasRecorded)
{
    const auto camera = testsupport::StoppableDevice::camera(320, 180);
    testsupport::useDevices(camera->spec(), testsupport::tone());
    open();
    ASSERT_TRUE(previewShowsPictures());
    QElapsedTimer held;
    held.start();
    ASSERT_NO_FATAL_FAILURE(recordUntilCounted(1.0));
    camera->stop();
    ASSERT_NO_FATAL_FAILURE(waitForTheTakeToEndUntouched());
    const double heldSeconds = held.elapsed() / 1000.0;
    ASSERT_EQ(view()->captureManager()->assets().size(), 1u);
    const QString take = temporaryFile("output.mov");
    const double seconds = testsupport::probedDuration(take);
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, heldSeconds + testsupport::kLongestMediaPieceSeconds)
        << "the take holds more than the time it was recorded";

    ASSERT_TRUE(testsupport::runEventsUntil([this] { return !openAlerts().isEmpty(); }));
    const QRegularExpression told("^Recording stopped \\| The camera stopped delivering, so the "
                                  "recording ended there\\. The (\\d+\\.\\d) seconds recorded "
                                  "before it are kept as the take\\. \\| OK$");
    const auto match = told.match(alertText());
    ASSERT_TRUE(match.hasMatch()) << alertText().toStdString();
    EXPECT_NEAR(match.captured(1).toDouble(), seconds, 0.15);
    dismissAlert();

    ASSERT_NO_FATAL_FAILURE(recordIsRefusedWith("Recording stopped | The camera stopped "
                                                "delivering before anything was recorded. The "
                                                "take before it is kept. | OK"));
    EXPECT_NEAR(testsupport::probedDuration(take), seconds, 0.01);

    ASSERT_TRUE(doneAndWait());
    ASSERT_EQ(presenter->done.size(), 1) << alertText().toStdString();
    const QString merged = temporaryFile("merge.mov");
    EXPECT_NEAR(testsupport::probedDuration(merged), seconds, 0.2);
    EXPECT_NEAR(pictureCount(merged), seconds * 30, 6);
}

// The camera stops while nothing is being recorded: the screen says so as it happens, keeps the
// take recorded before, records nothing more and still merges that take with Done.
TEST_F(CameraStopTest, ACameraThatStopsAfterATakeIsToldAtOnceAndTheTakeIsKept)
{
    const QString told = "Recording stopped | The camera stopped delivering before anything was "
                         "recorded. The take before it is kept. | OK";
    const auto camera = testsupport::StoppableDevice::camera(320, 180);
    testsupport::useDevices(camera->spec(), testsupport::tone());
    open();
    ASSERT_TRUE(previewShowsPictures());
    record(1.0);
    ASSERT_TRUE(openAlerts().isEmpty()) << alertText().toStdString();
    const QString take = temporaryFile("output.mov");
    const double first = testsupport::probedDuration(take);
    ASSERT_GT(first, 0.8);

    camera->stop();
    ASSERT_TRUE(toldUntouched());
    EXPECT_TRUE(view()->captureManager()->session()->inputHasStopped(media::MediaType::Video));
    EXPECT_EQ(alertText(), told);
    EXPECT_TRUE(view()->doneBtn()->isVisible());
    dismissAlert();

    ASSERT_NO_FATAL_FAILURE(recordIsRefusedWith(told));
    EXPECT_TRUE(view()->doneBtn()->isVisible());
    ASSERT_EQ(view()->captureManager()->assets().size(), 1u);
    EXPECT_NEAR(testsupport::probedDuration(take), first, 0.01);

    ASSERT_TRUE(doneAndWait());
    ASSERT_EQ(presenter->done.size(), 1) << alertText().toStdString();
    EXPECT_NEAR(testsupport::probedDuration(temporaryFile("merge.mov")), first, 0.2);
}

// The camera stops before anything was recorded: the screen says so as it happens, and there is
// nothing to record or to save.
TEST_F(CameraStopTest, ACameraThatStopsBeforeAnyTakeIsToldAtOnceAndNothingIsRecorded)
{
    const QString told = "Recording stopped | The camera stopped delivering before anything was "
                         "recorded, so there is no take. | OK";
    const auto camera = testsupport::StoppableDevice::camera(320, 180);
    testsupport::useDevices(camera->spec(), testsupport::tone());
    open();
    ASSERT_TRUE(previewShowsPictures());
    ASSERT_TRUE(openAlerts().isEmpty()) << alertText().toStdString();

    camera->stop();
    ASSERT_TRUE(toldUntouched());
    EXPECT_TRUE(view()->captureManager()->session()->inputHasStopped(media::MediaType::Video));
    EXPECT_EQ(alertText(), told);
    dismissAlert();

    ASSERT_NO_FATAL_FAILURE(recordIsRefusedWith(told));
    EXPECT_FALSE(view()->doneBtn()->isVisible());
    EXPECT_TRUE(view()->captureManager()->assets().empty());
    EXPECT_FALSE(QFile::exists(temporaryFile("output.mov")));
}

// The microphone stops a second into a take: the take ends there without a tap and is kept
// with its sound; the camera still delivers, so later takes have pictures without sound.
TEST_F(CameraStopTest, AMicrophoneThatStopsDuringATakeEndsItThereAndLaterTakesHavePicturesOnly)
{
    const auto microphone = testsupport::StoppableDevice::microphone();
    testsupport::useDevices(testsupport::cameraSpec(320, 180), microphone->spec());
    open();
    ASSERT_TRUE(previewShowsPictures());
    ASSERT_NO_FATAL_FAILURE(recordUntilCounted(1.0));
    microphone->stop();
    ASSERT_NO_FATAL_FAILURE(waitForTheTakeToEndUntouched());
    ASSERT_TRUE(testsupport::runEventsUntil([this] { return !openAlerts().isEmpty(); }));
    const QRegularExpression told("^Recording stopped \\| The microphone stopped delivering, so "
                                  "the recording ended there\\. The (\\d+\\.\\d) seconds "
                                  "recorded before it are kept as the take\\. \\| OK$");
    const auto match = told.match(alertText());
    ASSERT_TRUE(match.hasMatch()) << alertText().toStdString();
    const QString take = temporaryFile("output.mov");
    EXPECT_NEAR(match.captured(1).toDouble(), testsupport::probedDuration(take), 0.15);
    EXPECT_TRUE(hasSound(take));
    dismissAlert();

    record(0.5);
    EXPECT_TRUE(openAlerts().isEmpty()) << alertText().toStdString();
    ASSERT_EQ(view()->captureManager()->assets().size(), 1u);
    EXPECT_FALSE(hasSound(take));
    EXPECT_GT(pictureCount(take), 0);
}
