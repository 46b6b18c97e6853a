/*
 * Checks in turn the three signs of a window that answers while busy, stopping at the first that
 * fails: a busy sign is shown, a tap at the point lands on it, and a call queued on the main
 * thread runs.
 */
#include "tests/editor/BusyWindow.h"

#include "platform/core/DispatchQueue.h"
#include "platform/ui/HudView.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"

#include <QWidget>
#include <atomic>
#include <memory>

::testing::AssertionResult answersWhileBusy(QWidget *window, QPoint windowPoint)
{
    ui::HudView *hud = shownHUD(window);
    if (!hud)
        return ::testing::AssertionFailure() << "no busy sign is shown";
    QWidget *reached = userinput::widgetAt(window, windowPoint);
    // A hit on any child of the sign counts as reaching it.
    if (reached != hud && !hud->isAncestorOf(reached))
        return ::testing::AssertionFailure()
            << "a tap there reaches " << (reached ? reached->metaObject()->className() : "nothing")
            << ", not the busy sign";
    userinput::tapWindow(window, windowPoint);
    // Held by the call too, which may run after a wait that gave up.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    core::mainQueue().async([ran] { *ran = true; });
    // The queued call only runs when the event loop turns, and runEventsUntil bounds that wait.
    if (!testsupport::runEventsUntil([ran] { return ran->load(); }))
        return ::testing::AssertionFailure() << "a call queued on the main thread did not run";
    return ::testing::AssertionSuccess();
}
