/*
 * Opens the camera screen through the main screen's import, with devices from a SilentServer, and
 * answers the main thread's longest gap from that screen's first showing until a visible alert
 * appears; -1 when any step fails.
 */
#include "GapScenarios.h"
#include "MainThreadGaps.h"
#include "app/AppFactories.h"
#include "platform/ui/AlertView.h"
#include "screens/camera/CameraViewController.h"
#include "tests/TestSupport.h"
#include "tests/editor/MainScreenUser.h"
#include "tests/platform/capture/SilentServer.h"
#include "tests/platform/capture/SyntheticDevices.h"

#include <QWidget>

namespace {

bool alertShown(QWidget *window)
{
    // findChildren searches all descendants, so any visible alert in the window counts.
    for (ui::AlertView *alert : window->findChildren<ui::AlertView *>()) {
        if (alert->isVisible())
            return true;
    }
    return false;
}

} // namespace

qint64 cameraOpeningGap()
{
    testsupport::SilentServer server;
    testsupport::useDevices(server.spec(), testsupport::tone());
    MainScreenUser user(appFactories());
    if (!user.chooseImport(0))
        return -1;
    // Measured from the screen's first showing, when its camera starts opening.
    const bool shown = testsupport::runEventsUntil([&] {
        auto *camera = qobject_cast<CameraViewController *>(user.screen->presentedViewController());
        return camera && camera->isVisible();
    });
    if (!shown)
        return -1;
    QWidget *window = user.screen->view()->window();
    // No start: the camera is already opening; -1 after 30 s.
    return longestGapUntil(
        {}, [&] { return alertShown(window); }, 30000);
}
