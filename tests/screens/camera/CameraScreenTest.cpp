#include "tests/screens/camera/CameraScreen.h"
#include "platform/capture/Authorization.h"
#include "platform/capture/VideoPreviewLayer.h"
#include "platform/media/Asset.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceOrientation.h"
#include "platform/ui/ImageNamed.h"
#include "screens/camera/KSHCaptureButton.h"
#include "screens/camera/RecordingTime.h"
#include "screens/camera/TurnedLabel.h"
#include "tests/ClipFixtures.h"
#include "tests/ScopedAuthorization.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QThread>
#include <QTimer>
#include <cerrno>

using testsupport::CameraScreenTest;
using testsupport::isRed;
using ui::DeviceOrientation;

TEST_F(CameraScreenTest, AFreshScreenShowsTheSquarePreviewOfTheRunningCamera)
{
    open();
    QDCameraView *camera = view();
    EXPECT_EQ(camera->upPanelTime()->text(), "00:00.0");
    EXPECT_EQ(camera->videoPreviewView()->geometry(), QRect(0, 95, 375, 375));
    EXPECT_EQ(camera->captureVideoPreviewLayer()->geometry(), QRect(0, 0, 375, 375));
    EXPECT_EQ(camera->pickerView()->titleForItem(camera->pickerView()->selectedItem()), "SQUARE");
    EXPECT_EQ(camera->pickerView()->highlightedTextColor(), QColor(Qt::red));
    EXPECT_EQ(camera->is169(), 0);
    EXPECT_FALSE(camera->doneBtn()->isVisible());
    EXPECT_TRUE(userinput::reachable(camera->deleteLastBtn()));
    EXPECT_TRUE(userinput::reachable(camera->recordBtn()));
    EXPECT_EQ(camera->upPanelLight()->image(ui::Button::State::Normal),
        ui::imageNamed("camera-flash-off.png"));
    EXPECT_EQ(camera->upPanelBack()->image(ui::Button::State::Normal),
        ui::imageNamed("camera-switch.png"));
    ASSERT_TRUE(previewShowsPictures());
    screenshot("camera-screen.png");
}

TEST_F(CameraScreenTest, ControlsSitOnTheRowOfEachScreenSize)
{
    struct Case {
        const char *device;
        int istall;
        QRect record;
        QRect picker;
        QRect preview;
    };
    const Case cases[] = {
        {"small-phone", 0, {126, 410, 68, 68}, {0, 380, 320, 30}, {0, 45, 320, 320}},
        {"phone-568", 1, {126, 480, 68, 68}, {0, 450, 320, 30}, {0, 95, 320, 320}},
        // W / 2 - 34 = 153.5 lands on the whole point after it.
        {"phone", 1, {154, 579, 68, 68}, {0, 549, 375, 30}, {0, 95, 375, 375}},
        {"pad", 1, {350, 936, 68, 68}, {0, 906, 768, 30}, {0, 95, 768, 768}},
    };
    for (const Case &c : cases) {
        open(c.device);
        QDCameraView *camera = view();
        const int W = c.picker.width();
        const int Y = c.record.y();
        EXPECT_EQ(camera->istall(), c.istall) << c.device;
        EXPECT_EQ(camera->recordBtn()->geometry(), c.record) << c.device;
        EXPECT_EQ(camera->pickerView()->geometry(), c.picker) << c.device;
        EXPECT_EQ(camera->videoPreviewView()->geometry(), c.preview) << c.device;
        EXPECT_EQ(camera->deleteLastBtn()->geometry(), QRect(0, Y + 15, 100, 30)) << c.device;
        EXPECT_EQ(camera->doneBtn()->geometry(), QRect(W - 100, Y + 15, 100, 30)) << c.device;
        EXPECT_EQ(camera->upPanel()->geometry(), QRect(0, 0, W, 50)) << c.device;
        EXPECT_EQ(camera->upPanelBack()->geometry(), QRect(W - 60, 0, 50, 50)) << c.device;
        delete window;
        window = nullptr;
        testsupport::runDeferredDeletes();
    }
}

TEST_F(CameraScreenTest, TappingARatioFramesThePreview)
{
    open();
    ASSERT_TRUE(previewShowsPictures());
    chooseRatio(0);
    EXPECT_EQ(view()->is169(), 1);
    // 210.9375 points high, 82.03125 below the preview top, on whole points.
    EXPECT_EQ(view()->videoPreviewView()->geometry(), QRect(0, 177, 375, 211));
    EXPECT_EQ(view()->captureVideoPreviewLayer()->size(), QSize(375, 211));
    ASSERT_TRUE(previewShowsPictures());
    screenshot("camera-screen-wide.png");

    chooseRatio(2);
    EXPECT_EQ(view()->is169(), 2);
    EXPECT_EQ(view()->videoPreviewView()->geometry(), QRect(0, 0, 375, 667));
    // The full-screen preview lies under every control.
    EXPECT_TRUE(userinput::reachable(view()->recordBtn()));
    EXPECT_TRUE(userinput::reachable(view()->upPanelLight()));

    chooseRatio(1);
    EXPECT_EQ(view()->is169(), 0);
    EXPECT_EQ(view()->videoPreviewView()->geometry(), QRect(0, 95, 375, 375));
}

TEST_F(CameraScreenTest, TurningThePhoneTurnsThePanelAndTheWideBand)
{
    open();
    chooseRatio(0);
    auto &sensor = ui::OrientationSensor::shared();
    struct Case {
        DeviceOrientation orientation;
        int island;
        QRect preview;
        QRect panel;
        QRect light;
    };
    const Case cases[] = {
        {DeviceOrientation::LandscapeLeft, 1, {82, 95, 211, 375}, {325, 146, 50, 375},
            {0, 10, 50, 50}},
        {DeviceOrientation::LandscapeRight, 2, {82, 95, 211, 375}, {0, 146, 50, 375},
            {0, 315, 50, 50}},
        {DeviceOrientation::FaceUp, 0, {0, 177, 375, 211}, {0, 0, 375, 50}, {10, 0, 50, 50}},
    };
    for (const Case &c : cases) {
        sensor.setOrientation(c.orientation);
        EXPECT_EQ(view()->island(), c.island) << int(c.orientation);
        EXPECT_EQ(view()->videoPreviewView()->geometry(), c.preview) << int(c.orientation);
        EXPECT_EQ(view()->upPanel()->geometry(), c.panel) << int(c.orientation);
        EXPECT_EQ(view()->upPanelLight()->geometry(), c.light) << int(c.orientation);
        EXPECT_EQ(view()->upPanelTime()->quarterTurns(), c.island == 1 ? 1 : c.island == 2 ? 3 : 0);
        EXPECT_TRUE(userinput::reachable(view()->upPanelLight())) << int(c.orientation);
    }

    // While recording only the orientation is noted; the frames follow when it finishes.
    ASSERT_TRUE(userinput::tap(view()->recordBtn()));
    ASSERT_TRUE(testsupport::runEventsUntil([this] { return view()->durationTimer(); }, 20000));
    sensor.setOrientation(DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(view()->island(), 1);
    EXPECT_EQ(view()->upPanel()->geometry(), QRect(0, 0, 375, 50));
    EXPECT_EQ(view()->videoPreviewView()->geometry(), QRect(0, 177, 375, 211));
    ASSERT_TRUE(userinput::tap(view()->recordBtn()));
    ASSERT_TRUE(testsupport::runEventsUntil([this] { return view()->doneBtn()->isVisible(); }));
    EXPECT_EQ(view()->upPanel()->geometry(), QRect(325, 146, 50, 375));
    EXPECT_EQ(view()->videoPreviewView()->geometry(), QRect(82, 95, 211, 375));
}

TEST_F(CameraScreenTest, RecordingTwoSecondsGivesAMovieOfPicturesAndSound)
{
    open();
    ASSERT_TRUE(previewShowsPictures());
    QDCameraView *camera = view();
    // Recording starts as the tap's release lands, somewhere between these two clocks: the
    // screen handles what is waiting after the press, which a busy machine can take a good part
    // of a second over. The take lasts at least as long as the recorder surely ran
    // (`sinceRecording`) and at most as long as the whole hold (`clock`, see record()).
    QElapsedTimer clock;
    clock.start();
    // As a busy machine does, the screen takes a while over what waits after the press.
    QTimer::singleShot(0, [] { QThread::msleep(300); });
    ASSERT_TRUE(userinput::tap(camera->recordBtn()));
    QElapsedTimer sinceRecording;
    sinceRecording.start();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return camera->duration() >= 0.5f; }, 20000));
    // Recording: only the record button and the preview are left to use.
    EXPECT_FALSE(camera->deleteLastBtn()->isEnabled());
    EXPECT_FALSE(camera->pickerView()->isEnabled());
    EXPECT_FALSE(camera->upPanelLight()->isVisible());
    EXPECT_FALSE(camera->upPanelBack()->isVisible());
    EXPECT_FALSE(camera->doneBtn()->isVisible());
    EXPECT_TRUE(camera->recordBtn()->isSelected());
    EXPECT_EQ(camera->recordBtn()->circleLayer().scale, 0.6);
    // The stop look: a rounded square, red near its corners where the disc would not reach.
    const QImage stop = camera->recordBtn()->grab().toImage();
    EXPECT_TRUE(isRed(stop.pixel(34 + 12, 34 + 12)));
    EXPECT_FALSE(isRed(stop.pixel(34, 34 + 20)));
    screenshot("camera-screen-recording.png");

    testsupport::runEventsUntil([&] { return sinceRecording.elapsed() >= 2000; }, 3000);
    const double held = clock.elapsed() / 1000.0;
    ASSERT_TRUE(userinput::tap(camera->recordBtn()));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return camera->doneBtn()->isVisible(); }, 30000));
    EXPECT_TRUE(camera->deleteLastBtn()->isEnabled());
    EXPECT_TRUE(camera->pickerView()->isEnabled());
    EXPECT_TRUE(camera->upPanelLight()->isVisible());
    EXPECT_FALSE(camera->recordBtn()->isSelected());
    EXPECT_TRUE(isRed(camera->recordBtn()->grab().toImage().pixel(34, 34 + 20)));
    EXPECT_EQ(camera->captureManager()->assets().size(), 1u);

    const QString movie = temporaryFile("output.mov");
    const QJsonObject info = testsupport::probe(movie);
    QStringList codecs;
    for (const auto &stream : info.value("streams").toArray())
        codecs << stream.toObject().value("codec_name").toString();
    codecs.sort();
    EXPECT_EQ(codecs, (QStringList{"aac", "h264"}));
    const double seconds = info.value("format").toObject().value("duration").toString().toDouble();
    EXPECT_GT(seconds, 1.9);
    // The take ends when stop is tapped, however late a busy machine gets to it.
    EXPECT_LT(seconds, held + 0.5);
    // The label counts the timer's ticks, which a busy machine delivers late, and keeps its
    // last count.
    EXPECT_GT(camera->duration(), 0.5f);
    EXPECT_EQ(camera->upPanelTime()->text(), recordingTimeText(camera->duration()));
}

namespace {

// A landscape camera whose quarters are red (top left), green (top right), blue (bottom left)
// and yellow (bottom right).
QString quarteredCamera()
{
    QString boxes;
    const struct {
        int x, y;
        const char *colour;
    } quarters[]
        = {{0, 0, "0xff0000"}, {640, 0, "0x00ff00"}, {0, 360, "0x0000ff"}, {640, 360, "0xffff00"}};
    for (const auto &q : quarters)
        boxes += QStringLiteral(",drawbox=x=%1:y=%2:w=640:h=360:color=%3:t=fill")
                     .arg(q.x)
                     .arg(q.y)
                     .arg(QLatin1String(q.colour));
    return testsupport::cameraSpec(1280, 720, boxes);
}

// The quarter colour a pixel shows: 'r', 'g', 'b', 'y', or '?'.
char quarterColour(QRgb pixel)
{
    const bool r = qRed(pixel) > 170, g = qGreen(pixel) > 170, b = qBlue(pixel) > 170;
    const bool rLow = qRed(pixel) < 90, gLow = qGreen(pixel) < 90, bLow = qBlue(pixel) < 90;
    if (r && gLow && bLow)
        return 'r';
    if (g && rLow && bLow)
        return 'g';
    if (b && rLow && gLow)
        return 'b';
    return r && g && bLow ? 'y' : '?';
}

// The colours at the middles of the four quarters of `area` of `picture`, read left to right
// and top to bottom: "rgby" for the camera's picture standing upright.
std::string quartersOf(const QImage &picture, const QRect &area)
{
    std::string seen;
    for (const QPoint &at : {QPoint(1, 1), QPoint(3, 1), QPoint(1, 3), QPoint(3, 3)})
        seen += quarterColour(picture.pixel(
            area.x() + area.width() * at.x() / 4, area.y() + area.height() * at.y() / 4));
    return seen;
}

} // namespace

// A desktop camera stands upright as the window does: the square and wide previews show its
// picture as it comes, and the take and the merged movie carry it without a turn.
TEST_F(CameraScreenTest, ALandscapeCameraIsUprightInThePreviewTheTakeAndTheMovie)
{
    testsupport::useDevices(quarteredCamera(), testsupport::tone());
    open();
    ASSERT_TRUE(previewShowsPictures());
    // The preview's quarters in the window, once they stand upright or after a wait.
    const auto previewQuarters = [this] {
        std::string seen;
        testsupport::runEventsUntil([&] {
            QWidget *preview = view()->videoPreviewView();
            seen = quartersOf(window->grab().toImage(),
                QRect(preview->mapTo(window, QPoint(0, 0)), preview->size()));
            return seen == "rgby";
        });
        return seen;
    };
    EXPECT_EQ(previewQuarters(), "rgby") << "the square preview";
    chooseRatio(0);
    EXPECT_EQ(previewQuarters(), "rgby") << "the wide band";
    chooseRatio(1);

    record(0.5);
    const QString take = temporaryFile("output.mov");
    const auto tracks = media::Asset::fromFile(take)->tracksWithMediaType(media::MediaType::Video);
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks.front()->preferredTransform(), core::AffineTransform::identity());
    EXPECT_EQ(testsupport::probedPictureSize(take), QSize(1280, 720));
    const QImage taken = testsupport::firstFrame(take, QSize(1280, 720));
    ASSERT_FALSE(taken.isNull());
    EXPECT_EQ(quartersOf(taken, taken.rect()), "rgby") << "the take";

    ASSERT_TRUE(doneAndWait());
    ASSERT_EQ(presenter->done.size(), 1) << alertText().toStdString();
    const QImage merged = testsupport::firstFrame(temporaryFile("merge.mov"), QSize(720, 720));
    ASSERT_FALSE(merged.isNull()) << "not 720 x 720";
    EXPECT_EQ(quartersOf(merged, merged.rect()), "rgby") << "the merged movie";
}

TEST_F(CameraScreenTest, HoldingTheRecordButtonFadesItsDiscUntilTheFingerLifts)
{
    open();
    KSHCaptureButton *record = view()->recordBtn();
    const QPoint middle(34, 34);
    const auto middleIsRed = [&] { return isRed(record->grab().toImage().pixel(middle)); };
    ASSERT_TRUE(middleIsRed());
    {
        userinput::Finger finger(record, middle);
        ASSERT_TRUE(finger.isDown());
        EXPECT_EQ(record->circleLayer().opacity, 0);
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return !middleIsRed(); }));
        // Only the lift is a tap.
        EXPECT_FALSE(view()->captureManager()->recorder()->isRecording());
    }
    EXPECT_EQ(record->circleLayer().opacity, 1);
    ASSERT_TRUE(testsupport::runEventsUntil(middleIsRed));
    EXPECT_TRUE(view()->captureManager()->recorder()->isRecording());
}

TEST_F(CameraScreenTest, ARefusedDeviceStopsTheRecordingWithItsOwnAlert)
{
    const ScopedAuthorization keptMarks;
    struct Case {
        bool cameraRefused;
        bool microphoneRefused;
        QString message;
    };
    const Case cases[] = {
        {true, false, "The camera is disabled in privacy settings. Please enable it."},
        {false, true, "The microphone is disabled in privacy settings. Please enable it."},
        {true, true, "The camera is disabled in privacy settings. Please enable it."},
    };
    open();
    for (const Case &c : cases) {
        // Opening the devices found them usable; the user has since said no.
        capture::recordOpenResult(media::MediaType::Video, c.cameraRefused ? EACCES : 0);
        capture::recordOpenResult(media::MediaType::Audio, c.microphoneRefused ? EPERM : 0);
        ASSERT_TRUE(userinput::tap(view()->recordBtn()));
        ASSERT_EQ(openAlerts().size(), 1);
        EXPECT_EQ(alertText(), " | " + c.message + " | OK");
        EXPECT_FALSE(view()->captureManager()->recorder()->isRecording());
        EXPECT_FALSE(view()->recordBtn()->isSelected());
        EXPECT_TRUE(view()->deleteLastBtn()->isEnabled());
        dismissAlert();
    }
    EXPECT_FALSE(QFile::exists(temporaryFile("output.mov")));

    // Allowed again, the same tap records.
    capture::recordOpenResult(media::MediaType::Video, 0);
    capture::recordOpenResult(media::MediaType::Audio, 0);
    ASSERT_TRUE(userinput::tap(view()->recordBtn()));
    EXPECT_TRUE(openAlerts().isEmpty());
    EXPECT_TRUE(view()->captureManager()->recorder()->isRecording());
}

TEST_F(CameraScreenTest, TheTorchButtonFollowsTheTorchAndASwitchTurnsItOffFirst)
{
    open();
    ui::Button *light = view()->upPanelLight();
    ASSERT_TRUE(userinput::tap(light));
    EXPECT_EQ(view()->isflashon(), 1);
    EXPECT_EQ(light->image(ui::Button::State::Normal), ui::imageNamed("camera-flash-on.png"));
    ASSERT_TRUE(userinput::tap(light));
    EXPECT_EQ(view()->isflashon(), 0);
    EXPECT_EQ(light->image(ui::Button::State::Normal), ui::imageNamed("camera-flash-off.png"));

    ASSERT_TRUE(userinput::tap(light));
    ASSERT_TRUE(userinput::tap(view()->upPanelBack()));
    EXPECT_EQ(view()->isflashon(), 0);
    EXPECT_EQ(light->image(ui::Button::State::Normal), ui::imageNamed("camera-flash-off.png"));
    // The synthetic camera has no torch, so after the switch the torch button is offered.
    EXPECT_EQ(view()->captureManager()->hasflash(), 0);
    EXPECT_TRUE(light->isVisible());
    // With no second camera the session keeps the one it has.
    ASSERT_TRUE(view()->captureManager()->session()->inputs().size() == 2);
    ASSERT_TRUE(previewShowsPictures());
}

TEST_F(CameraScreenTest, CancelReportsOnlyTheCancel)
{
    open();
    ASSERT_TRUE(userinput::tap(view()->deleteLastBtn()));
    EXPECT_EQ(presenter->cancelled, 1);
    EXPECT_TRUE(presenter->done.isEmpty());
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}
