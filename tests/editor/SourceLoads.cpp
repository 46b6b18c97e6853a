#include "tests/editor/SourceLoads.h"

#include "editor/CaptureViewController.h"
#include "editor/ProgressHUD.h"
#include "platform/ui/HudView.h"
#include "tests/TestSupport.h"

#include <QObject>
#include <QUrl>

std::optional<bool> awaitSourceLoad(
    CaptureViewController *screen, const std::function<void()> &start, int timeoutMs)
{
    std::optional<bool> outcome;
    // Watching starts before the load does, so a load that ends at once is seen too.
    QObject watcher;
    QObject::connect(screen, &CaptureViewController::sourceLoaded, &watcher,
        [&outcome](bool loaded) { outcome = loaded; });
    start();
    testsupport::runEventsUntil([&outcome] { return outcome.has_value(); }, timeoutMs);
    // The "Loading..." HUD fades out after the load ends and covers the screen until it has
    // gone, as it does for a user.
    ui::HudView *hud = ProgressHUD::sharedHUD();
    testsupport::runEventsUntil([hud] { return !hud->isVisible(); }, timeoutMs);
    return outcome;
}

bool loadSource(CaptureViewController *screen, const QString &path)
{
    screen->setUrl(QUrl::fromLocalFile(path));
    return awaitSourceLoad(screen, [screen] { screen->loadURL(); }).value_or(false);
}
