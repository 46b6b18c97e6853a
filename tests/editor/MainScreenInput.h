#pragma once

class QKButtonItem;
class QKTabBar;
class QWidget;
namespace ui {
class ActionSheet;
class BarButtonItem;
class HudView;
class NavigationBar;
} // namespace ui

// A user's finger on the bars of the app's screens, through the window as tests/UserInput.h
// sends it: a bar item that is hidden or covered fails the running test.

// The item bar's button for the entry with `tag`. When it is not whole on the screen a finger
// drags the bar, slowly so that it stops where the finger leaves it, until it is. Fails the
// running test and returns null when the bar has no such entry.
QKButtonItem *itemBarButton(QKTabBar *items, long long tag);

// Taps the item bar's entry with `tag`; returns whether the tap reached it.
bool tapItemBar(QKTabBar *items, long long tag);

// Taps a navigation bar's item; returns whether the tap reached it.
bool tapBarItem(ui::NavigationBar *bar, const ui::BarButtonItem *item);

// The action sheet coming up in `window`, once it is shown; null when none comes.
ui::ActionSheet *shownSheet(QWidget *window);

// The progress HUD shown in `window` now, or null.
ui::HudView *shownHUD(QWidget *window);

// Waits while the progress HUD shows in `window`, as a user waits for the work it stands for
// (an Apply, undo or redo that re-fits the canvas and logo pictures on a worker thread); false
// when it never goes.
bool waitWhileBusy(QWidget *window);
