#include "GapScenarios.h"
#include "LargePhoto.h"
#include "MainThreadGaps.h"
#include "app/AppFactories.h"
#include "editor/SLVideoView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "tests/ClipFixtures.h"
#include "tests/UserInput.h"
#include "tests/canvas/CanvasScreenUser.h"
#include "tests/editor/MainScreenInput.h"

#include <QAbstractButton>

namespace {

// The background bar's photo entry of the square and shape canvases.
constexpr long long kBackgroundPhoto = 1;
constexpr int kTimeoutMs = 60000;

// Whether the paused screen shows a canvas around the video and no longer shows that it is busy.
bool canvasShown(MainScreenUser &user)
{
    const ui::ImageView *shown = user.screen->vview()->shapelayer;
    return shown && shown->isVisible() && !shownHUD(user.window);
}

} // namespace

qint64 photoCanvasGap(const char *tool, int segment, CanvasStep step)
{
    MainScreenUser user(appFactories());
    if (!writeLargePhoto() || !user.load(testsupport::solidColour("blue")))
        return -1;
    const int entry = canvasuser::sheetEntry(tool);
    CanvasToolFrame *frame = canvasuser::openTool(user, entry);
    if (!frame || !canvasuser::pickPhoto(user, frame, segment, kBackgroundPhoto, kLargePhotoName))
        return -1;
    ui::NavigationBar *bar = user.screen->bar();
    QAbstractButton *apply = bar->buttonFor(bar->topItem()->rightBarButtonItem());
    if (!apply)
        return -1;
    if (step == CanvasStep::Apply) {
        return longestGapUntil([&] { userinput::tap(apply); },
            [&] { return !user.screen->currentTool() && canvasShown(user); }, kTimeoutMs);
    }
    if (!user.tapApply())
        return -1;
    if (step == CanvasStep::Redo) {
        if (!user.tapUndo())
            return -1;
        return longestGapUntil([&] { userinput::tap(user.screen->redobtn()); },
            [&] { return canvasShown(user); }, kTimeoutMs);
    }
    // Opening the tool again on the command: its photo is read back.
    CanvasToolFrame *reopened = nullptr;
    return longestGapUntil([&] { reopened = canvasuser::openTool(user, entry); },
        [&] { return reopened && !reopened->pickimg.isNull() && !shownHUD(user.window); },
        kTimeoutMs);
}
