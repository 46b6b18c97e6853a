#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// A user's fingers and keyboard on the app's window. Every event goes to the top-level window
// at window coordinates, so Qt routes it to whatever is visible at that point, as it does for
// real input: a hidden, covered or moved control does not receive it.
namespace userinput {

// The widget a tap at `windowPoint` of `window` reaches (null outside every widget).
QWidget *widgetAt(QWidget *window, QPoint windowPoint);

// True when a tap at `local` of `target` would reach `target` (or one of its children): the
// target is shown, in a shown window, and nothing covers that point.
bool reachable(QWidget *target, QPoint local);
bool reachable(QWidget *target);

// Taps the window at a point of its own.
void tapWindow(QWidget *window, QPoint windowPoint);

// Taps `target` at `local` (its centre by default) through its window. Fails the running test,
// and taps nothing, when the point is not reachable; returns whether it tapped.
bool tap(QWidget *target, QPoint local);
bool tap(QWidget *target);

// A finger pressed at `from`, moved in `steps` equal steps to `to` and lifted there, all in
// window coordinates. `stepMs` of events run between steps, so velocity-aware controls see a
// real movement in time.
void dragWindow(QWidget *window, QPoint from, QPoint to, int steps = 10, int stepMs = 10);

// The same, with both points in `target`'s own coordinates; fails the running test, and drags
// nothing, when the start point is not reachable.
bool drag(QWidget *target, QPoint from, QPoint to, int steps = 10, int stepMs = 10);

// A drag as dragWindow() makes it, except that the finger stays still at `to` for `holdMs`
// before it lifts.
void dragWindowAndHold(
    QWidget *window, QPoint from, QPoint to, int holdMs, int steps = 10, int stepMs = 10);

// The same, with both points in `target`'s own coordinates; fails the running test, and drags
// nothing, when the start point is not reachable.
bool dragAndHold(
    QWidget *target, QPoint from, QPoint to, int holdMs, int steps = 10, int stepMs = 10);

// Types `text` into whatever has the keyboard focus in `target`'s window, after tapping
// `target` to give it the focus; returns whether the tap reached it.
bool type(QWidget *target, const QString &text);

} // namespace userinput
