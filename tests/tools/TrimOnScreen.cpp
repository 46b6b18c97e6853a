/*
 * Drives the trim screen with the same window input a user gives. The play handle is dragged to
 * the end time and taken with the right button, then dragged to the start time and taken with the
 * left one. Keep or cut is chosen by tapping one quarter of the segmented control, and then Apply
 * is tapped. trimOnScreen first opens the screen from the main screen's first button and checks
 * that it trims the main screen's asset. After the range is chosen, it waits for the presented
 * screen to close and for the window to stop showing busy.
 */
#include "tests/tools/TrimOnScreen.h"

#include "platform/ui/ImageSegmentedControl.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "screens/trim/TCScrubberSimple.h"
#include "screens/trim/TrimViewController.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/tools/MainScreenHost.h"

#include <QAbstractButton>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// The trim bar's point (its own coordinates) that shows time t.
QPoint barPoint(TCScrubberSimple *bar, float t)
{
    // x is the bar's position for t, rounded to a whole point; y is half the bar's height, so the
    // drag stays on the bar's track.
    return {qRound(bar->pos(t)), bar->height() / 2};
}

} // namespace

void chooseRangeOnTrimScreen(TrimViewController *trim, float start, float end, int mode)
{
    ASSERT_TRUE(testsupport::runEventsUntil([trim] { return trim->isVisible(); }));
    TCScrubberSimple *bar = trim->sc();
    // Each drag starts where the play handle is now (playt) and ends at the wanted time.
    ASSERT_TRUE(userinput::drag(bar, barPoint(bar, bar->playt), barPoint(bar, end)));
    ASSERT_TRUE(userinput::tap(trim->btnr()));
    ASSERT_TRUE(userinput::drag(bar, barPoint(bar, bar->playt), barPoint(bar, start)));
    ASSERT_TRUE(userinput::tap(trim->btnl()));
    // A drag ends on a whole point, so the taken times are only checked to within 0.05 of the
    // asked ones.
    ASSERT_NEAR(bar->getStartTime(), start, 0.05);
    ASSERT_NEAR(bar->getEndTime(), end, 0.05);
    ui::ImageSegmentedControl *seg = trim->seg();
    // Mode 1 taps three quarters across, and any other mode a quarter across; on a control 200
    // wide that is x = 150 or x = 50.
    const int x = mode == 1 ? seg->width() * 3 / 4 : seg->width() / 4;
    ASSERT_TRUE(userinput::tap(seg, {x, seg->height() / 2}));
    ASSERT_EQ(trim->mode, mode);
    ASSERT_TRUE(userinput::tap(
        trim->navigationController()->navigationBar()->buttonFor(trim->applyItem())));
}

void trimOnScreen(MainScreenHost &host, float start, float end, int mode)
{
    ASSERT_TRUE(userinput::tap(host.screen->btn1()));
    QPointer<ui::NavigationController> navigation
        = qobject_cast<ui::NavigationController *>(host.screen->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    auto *trim = qobject_cast<TrimViewController *>(navigation->topViewController());
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->asset, host.screen->asset());
    // A fatal failure inside the helper only returns from the helper, so this stops the test here
    // as well.
    ASSERT_NO_FATAL_FAILURE(chooseRangeOnTrimScreen(trim, start, end, mode));
    ASSERT_TRUE(
        testsupport::runEventsUntil([&host] { return !host.screen->presentedViewController(); }));
    ASSERT_TRUE(waitWhileBusy(windowOf(host)));
}
