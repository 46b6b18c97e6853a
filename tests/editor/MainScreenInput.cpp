/*
 * Drives the bars of the main screen as a finger would, through window-level input from userinput.
 * Each lookup turns a missing control into an ADD_FAILURE and a null or false return, so the
 * current test fails without stopping. itemBarButton is the core: it finds the entry, then
 * alternates between waiting for the bar's momentum to stop and dragging the bar, until the
 * entry's button lies wholly inside the bar's own rectangle. The sheet and HUD lookups search the
 * window's child widgets, so they find only what is parented under `window`.
 */
#include "tests/editor/MainScreenInput.h"

#include "editor/QKButtonItem.h"
#include "editor/QKTabBar.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/HudView.h"
#include "platform/ui/NavigationBar.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace {

// How far one drag moves the bar; a step of one point at a time leaves it without momentum.
constexpr int kDragLength = 120;
// Delay between the steps of one drag; with kDragLength steps, a drag lasts about 960 ms.
constexpr int kStepMs = 8;

} // namespace

QKButtonItem *itemBarButton(QKTabBar *items, long long tag)
{
    // If more than one entry has `tag`, the loop keeps going and the last one wins.
    int position = -1;
    for (int i = 0; items && i < items->itemnum; ++i) {
        if (items->itemAt(i).tag == tag)
            position = i;
    }
    if (position < 0) {
        ADD_FAILURE() << "the item bar has no entry with tag " << tag;
        return nullptr;
    }
    QWidget *window = items->window();
    // The bar's visible rectangle in window coordinates, taken once. A button counts as on screen
    // only when all of its rectangle lies inside this one.
    const QRect strip(items->mapTo(window, QPoint(0, 0)), items->size());
    // One drag more than there are entries. Each drag moves the bar kDragLength, so this is a
    // bound on the attempts rather than an exact count.
    const int reach = items->itemnum + 1;
    for (int drag = 0; drag < reach; ++drag) {
        // A drag can leave the bar coasting. Checking before it stops would test a button that is
        // still moving.
        testsupport::runEventsUntil([items] { return !items->isDecelerating(); });
        items->layoutIfNeeded();
        if (QKButtonItem *button = items->buttonForItem(position)) {
            if (strip.contains(QRect(button->mapTo(window, QPoint(0, 0)), button->size())))
                return button;
        }
        // The layout frame is in content coordinates, so it is compared with contentOffset.
        // Example: right edge 600, offset 0, width 320: 600 > 320, so the finger moves left.
        const QRectF frame = items->collectionViewLayout().frameOfItem(position);
        // A finger moving left brings the entries on the right into view.
        const int along = frame.right() > items->contentOffset().x() + items->width() ? -kDragLength
                                                                                      : kDragLength;
        // The drag is centred on the strip, so a 120-point drag runs from centre + 60 to centre -
        // 60 when it moves left.
        const QPoint from(strip.center().x() - along / 2, strip.center().y());
        userinput::dragWindow(window, from, from + QPoint(along, 0), kDragLength, kStepMs);
    }
    ADD_FAILURE() << "dragging the item bar never brought the entry with tag " << tag
                  << " on screen";
    return nullptr;
}

bool tapItemBar(QKTabBar *items, long long tag)
{
    QKButtonItem *button = itemBarButton(items, tag);
    // The tap is skipped when no button was found. itemBarButton has already failed the test in
    // that case.
    return button && userinput::tap(button);
}

bool tapBarItem(ui::NavigationBar *bar, const ui::BarButtonItem *item)
{
    // A null bar or item gives a null button, which ends up in the same failure as an item the bar
    // does not show.
    QAbstractButton *button = bar && item ? bar->buttonFor(item) : nullptr;
    if (!button) {
        ADD_FAILURE() << "the navigation bar shows no such item";
        return false;
    }
    return userinput::tap(button);
}

ui::ActionSheet *shownSheet(QWidget *window)
{
    ui::ActionSheet *sheet = nullptr;
    // Polls until a sheet that is not closing appears, so a sheet still animating away from an
    // earlier choice is passed over. When several qualify, the last child found is taken.
    testsupport::runEventsUntil([window, &sheet] {
        for (ui::ActionSheet *shown : window->findChildren<ui::ActionSheet *>()) {
            if (!shown->isClosing())
                sheet = shown;
        }
        return sheet != nullptr;
    });
    // Stays null when the wait ends without a sheet.
    return sheet;
}

ui::HudView *shownHUD(QWidget *window)
{
    // Does not wait: returns the first HUD that is both marked shown and visible, so a hidden HUD
    // left parented in the window is ignored.
    for (ui::HudView *hud : window->findChildren<ui::HudView *>()) {
        if (hud->isShown() && hud->isVisible())
            return hud;
    }
    return nullptr;
}

bool waitWhileBusy(QWidget *window)
{
    // Gives the HUD a limit of 60000, in the same unit as testsupport::kFrameWaitMs. Returns true
    // at once when no HUD is showing.
    return testsupport::runEventsUntil([window] { return !shownHUD(window); }, 60000);
}
