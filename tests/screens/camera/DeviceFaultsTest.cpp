#include "platform/capture/CaptureDevice.h"
#include "platform/media/Asset.h"
#include "platform/ui/Button.h"
#include "screens/camera/CaptureManager.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/platform/capture/SilentServer.h"
#include "tests/screens/camera/CameraScreen.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

using testsupport::CameraScreenTest;

namespace {

// The streams of a movie by codec name, sorted.
QStringList codecsOf(const QString &movie)
{
    QStringList codecs;
    for (const auto &stream : testsupport::probe(movie).value("streams").toArray())
        codecs << stream.toObject().value("codec_name").toString();
    codecs.sort();
    return codecs;
}

// How many different pictures a movie shows in its last `seconds`: a repeated picture, which
// coding leaves a little different each time, counts once.
int distinctPicturesAtTheEnd(const QString &movie, double seconds)
{
    QString output;
    if (!testsupport::runTool("ffmpeg",
            {"-v", "error", "-sseof", QString::number(-seconds), "-i", movie, "-map", "0:v", "-vf",
                "mpdecimate", "-f", "framemd5", "-"},
            &output))
        return -1;
    int pictures = 0;
    for (const QString &line : output.split('\n'))
        if (!line.startsWith('#') && line.count(',') >= 5)
            ++pictures;
    return pictures;
}

} // namespace

// A camera slower than the rate it states (here it delivers a quarter of its 30 pictures a
// second) still gives a take, at the rate it manages.
TEST_F(CameraScreenTest, ASlowCameraGivesATakeAtTheRateItManages)
{
    testsupport::useDevices(
        testsupport::cameraSpec(320, 180, ",realtime=speed=0.25"), testsupport::tone());
    open();
    ASSERT_TRUE(previewShowsPictures());
    record(2.0);
    EXPECT_TRUE(openAlerts().isEmpty()) << alertText().toStdString();
    ASSERT_EQ(view()->captureManager()->assets().size(), 1u);
    const QString take = temporaryFile("output.mov");
    EXPECT_EQ(codecsOf(take), (QStringList{"aac", "h264"}));
    const double seconds = testsupport::probedDuration(take);
    EXPECT_GT(seconds, 1.8);
    // The take ends when stop is tapped, however late a busy machine gets to it.
    EXPECT_LT(seconds, heldSeconds + 0.8);
    // About 7.5 new pictures a second all through the take, each held until the next arrives.
    const int pictures = distinctPicturesAtTheEnd(take, seconds);
    EXPECT_GE(pictures, 8) << seconds;
    EXPECT_LE(pictures, 30) << seconds;
    EXPECT_GE(distinctPicturesAtTheEnd(take, 1.0), 4);
}

// A microphone that cannot be opened leaves the takes without sound, and the screen says so
// before the first take.
TEST_F(CameraScreenTest, AMicrophoneThatCannotBeOpenedIsToldAndTheTakeHasNoSound)
{
    testsupport::useDevices(
        testsupport::cameraSpec(320, 180), QStringLiteral("lavfi:nosuchgenerator=r=44100"));
    open();
    ASSERT_TRUE(testsupport::runEventsUntil([this] { return !openAlerts().isEmpty(); }));
    EXPECT_TRUE(alertText().startsWith("Microphone unavailable | The microphone could not be "
                                       "opened, so recordings will have no sound: "))
        << alertText().toStdString();
    EXPECT_TRUE(alertText().endsWith(" | OK")) << alertText().toStdString();
    dismissAlert();
    EXPECT_TRUE(openAlerts().isEmpty());

    record(0.5);
    EXPECT_TRUE(openAlerts().isEmpty()) << alertText().toStdString();
    ASSERT_EQ(view()->captureManager()->assets().size(), 1u);
    EXPECT_EQ(codecsOf(temporaryFile("output.mov")), QStringList{"h264"});
}

// A camera that is missing, cannot be opened or never answers is named with the reason, though
// the microphone works. Without pictures there is no take: a tap on record says the same again
// and records nothing.
TEST_F(CameraScreenTest, ACameraThatFailedIsNamedWithItsReasonAndRecordSaysItAgain)
{
    testsupport::SilentServer silentCamera;
    struct Case {
        QString camera; // empty: the machine's own cameras
        QString told;
    } cases[] = {
        {"video4linux2:/dev/video77",
            "Camera unavailable | The camera could not be opened: cannot open "
            "video4linux2:/dev/video77: No such file or directory. | OK"},
        {"lavfi:nosuchgenerator=size=320x180",
            "Camera unavailable | The camera could not be opened: cannot open "
            "lavfi:nosuchgenerator=size=320x180: Invalid argument. | OK"},
        {silentCamera.spec(),
            "Camera not answering | The camera is not answering: nothing came from it within 6 "
            "seconds. | OK"},
        {QString(),
            "Video recording unavailable | There is no camera, so nothing can be recorded. | OK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.camera.toStdString());
        testsupport::useDevices(c.camera, testsupport::tone());
        if (c.camera.isEmpty()
            && !capture::CaptureDevice::devicesWithMediaType(media::MediaType::Video).empty())
            continue; // this machine has a camera of its own
        open();
        ASSERT_TRUE(testsupport::runEventsUntil([this] { return !openAlerts().isEmpty(); }));
        EXPECT_EQ(alertText(), c.told);
        dismissAlert();
        ASSERT_TRUE(view()->captureManager()->recorder()->recordsAudio());

        ASSERT_TRUE(userinput::tap(view()->recordBtn()));
        ASSERT_EQ(openAlerts().size(), 1);
        EXPECT_EQ(alertText(), c.told);
        EXPECT_FALSE(view()->captureManager()->recorder()->isRecording());
        EXPECT_FALSE(view()->recordBtn()->isSelected());
        EXPECT_TRUE(view()->deleteLastBtn()->isEnabled());
        dismissAlert();
        EXPECT_FALSE(view()->doneBtn()->isVisible());
        EXPECT_FALSE(QFile::exists(temporaryFile("output.mov")));

        ASSERT_TRUE(userinput::tap(view()->deleteLastBtn()));
        ASSERT_TRUE(testsupport::runEventsUntil([this] { return !controller; }));
        delete window;
        window = nullptr;
    }
}
