#include "app/AppFactories.h"
#include "platform/media/Asset.h"
#include "platform/ui/Button.h"
#include "platform/ui/HudView.h"
#include "screens/camera/CameraViewController.h"
#include "screens/camera/QDCameraView.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/BusyWindow.h"
#include "tests/editor/MainScreenUser.h"
#include "tests/editor/SourceLoads.h"
#include "tests/platform/capture/SilentServer.h"
#include "tests/screens/camera/CameraScreen.h"

#include <QDir>
#include <memory>
#include <optional>

using testsupport::isRed;

namespace {

// The camera screen opened from the app's main screen, with the app's own factories, as a
// user opens it: the import button, then "Camera" on its sheet.
class MainScreenCameraTest : public testsupport::CameraScreenTest {
protected:
    void startApp() { user = std::make_unique<MainScreenUser>(appFactories()); }

    void openCamera()
    {
        ASSERT_TRUE(user->chooseImport(0));
        ASSERT_TRUE(testsupport::runEventsUntil([this] {
            controller
                = qobject_cast<CameraViewController *>(user->screen->presentedViewController());
            return controller && controller->isVisible();
        }));
    }

    // Waits until `server`, the camera, is asked. Then, the camera being opened and not having
    // answered (the server still holds it, and no answer was shown), the window answers: the
    // main thread is not the one waiting for it.
    void expectAnsweringWhileTheCameraOpens(const testsupport::SilentServer &server)
    {
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return server.connections() > 0; }));
        EXPECT_EQ(server.holding(), 1) << "the camera was let go before the window answered";
        EXPECT_TRUE(openAlerts().isEmpty()) << alertText().toStdString();
        QWidget *back = view()->upPanelBack();
        QWidget *window = back->window();
        EXPECT_TRUE(answersWhileBusy(window, back->mapTo(window, back->rect().center())));
    }

    // Waits until the camera screen is closed and gone, its devices with it; a merge may take a
    // while on a busy machine.
    bool cameraClosed() const
    {
        return testsupport::runEventsUntil(
            [this] { return user->screen->presentedViewController() == nullptr && !controller; },
            120000);
    }

    std::unique_ptr<MainScreenUser> user;
};

TEST_F(MainScreenCameraTest, DoneMakesTheRecordingTheMainScreensSource)
{
    // An all-red camera, so the main screen's picture tells its source from the sample's.
    testsupport::useDevices(
        QStringLiteral("lavfi:color=c=0xff0000:size=320x180:rate=30"), testsupport::tone());
    startApp();
    QImage sample;
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return !(sample = user->played()).isNull(); }, testsupport::kFrameWaitMs));
    ASSERT_FALSE(isRed(sample.pixel(sample.width() / 2, sample.height() / 2)));

    openCamera();
    ASSERT_TRUE(previewShowsPictures());
    record(2.0);
    // The takes are merged, then the merged file is read in the background as the new source.
    const std::optional<bool> loaded = awaitSourceLoad(
        user->screen, [this] { ASSERT_TRUE(userinput::tap(view()->doneBtn())); }, 120000);
    EXPECT_EQ(loaded, true);
    ASSERT_TRUE(cameraClosed());
    EXPECT_TRUE(openAlerts().isEmpty()) << alertText().toStdString();

    EXPECT_EQ(user->screen->asset()->path(), temporaryFile("merge.mov"));
    const double seconds = user->screen->asset()->duration().seconds();
    EXPECT_GT(seconds, 1.7);
    // The take ends when stop is tapped, however late a busy machine gets to it.
    EXPECT_LT(seconds, heldSeconds + 0.6);
    const QImage played = user->playBriefly();
    ASSERT_FALSE(played.isNull());
    EXPECT_TRUE(isRed(played.pixel(played.width() / 2, played.height() / 2)));
}

TEST_F(MainScreenCameraTest, CancelLeavesTheSourceAsItWas)
{
    startApp();
    const QString before = user->screen->asset()->path();
    openCamera();
    ASSERT_TRUE(userinput::tap(view()->deleteLastBtn()));
    EXPECT_TRUE(cameraClosed());
    EXPECT_EQ(user->screen->asset()->path(), before);
}

TEST_F(MainScreenCameraTest, AnUnusableCameraShowsItsAlertAndTheSheetStillWorks)
{
    testsupport::useDevices(
        QStringLiteral("lavfi:nosuchgenerator=size=320x180"), testsupport::tone());
    startApp();
    openCamera();
    ASSERT_TRUE(testsupport::runEventsUntil([this] { return !openAlerts().isEmpty(); }));
    EXPECT_TRUE(alertText().startsWith("Camera unavailable | The camera could not be opened: "
                                       "cannot open lavfi:nosuchgenerator=size=320x180: "))
        << alertText().toStdString();
    dismissAlert();
    ASSERT_TRUE(userinput::tap(view()->deleteLastBtn()));
    ASSERT_TRUE(cameraClosed());

    // The import sheet answers again: "Video" brings up the library picker.
    EXPECT_NE(user->openLibrary(), nullptr);
}

// A camera that never answers (a stream server that takes the connection and sends nothing):
// the main thread never waits for it. The screen shows it is busy over the preview, with the
// record button off and Cancel reachable, then says the camera is not answering; Cancel closes
// it and the import sheet answers again.
TEST_F(MainScreenCameraTest, ACameraThatNeverAnswersIsToldWhileTheProgramKeepsAnswering)
{
    testsupport::SilentServer server;
    testsupport::useDevices(server.spec(), testsupport::tone());
    startApp();
    openCamera();
    ASSERT_NO_FATAL_FAILURE(expectAnsweringWhileTheCameraOpens(server));
    const auto *busy = view()->findChild<ui::HudView *>();
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->isVisible());
    EXPECT_FALSE(userinput::reachable(view()->upPanelBack())) << "the busy sign covers it";
    EXPECT_FALSE(view()->recordBtn()->isEnabled());
    EXPECT_TRUE(userinput::reachable(view()->deleteLastBtn()));

    ASSERT_TRUE(testsupport::runEventsUntil([this] { return !openAlerts().isEmpty(); }, 30000));
    EXPECT_EQ(alertText(),
        "Camera not answering | The camera is not answering: nothing came from it within 6 "
        "seconds. | OK");
    dismissAlert();
    EXPECT_FALSE(busy->isVisible());
    ASSERT_TRUE(userinput::tap(view()->deleteLastBtn()));
    ASSERT_TRUE(cameraClosed());
    EXPECT_NE(user->openLibrary(), nullptr);
}

// Cancel taken while the camera is still being opened closes the screen at once.
TEST_F(MainScreenCameraTest, CancelClosesTheScreenWhileTheCameraIsStillOpening)
{
    testsupport::SilentServer server;
    testsupport::useDevices(server.spec(), testsupport::tone());
    startApp();
    const QString before = user->screen->asset()->path();
    openCamera();
    ASSERT_NO_FATAL_FAILURE(expectAnsweringWhileTheCameraOpens(server));
    ASSERT_TRUE(userinput::tap(view()->deleteLastBtn()));
    ASSERT_TRUE(cameraClosed());
    EXPECT_TRUE(openAlerts().isEmpty()) << alertText().toStdString();
    EXPECT_EQ(user->screen->asset()->path(), before);
}

} // namespace
