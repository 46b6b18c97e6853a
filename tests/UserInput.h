#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>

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

// Types `text` into whatever has the keyboard focus in `target`'s window, after tapping
// `target` to give it the focus; returns whether the tap reached it.
bool type(QWidget *target, const QString &text);

// A finger that stays down between calls, so a test can look at the screen in the middle of a
// drag. It moves through the window it went down in; it lifts when it goes out of scope.
class Finger {
public:
    // Down on `target` at `local`; fails the running test, and touches nothing, when that
    // point is not reachable (isDown() then answers false).
    Finger(QWidget *target, QPoint local);
    ~Finger();
    Finger(const Finger &) = delete;
    Finger &operator=(const Finger &) = delete;

    bool isDown() const { return !m_window.isNull(); }
    // Moves by `delta` in `steps` equal steps, with `stepMs` of events between them.
    void moveBy(QPoint delta, int steps = 10, int stepMs = 10);
    // Lifts where it is.
    void lift();

private:
    QPointer<QWidget> m_window;
    QPoint m_at;
};

// A turn of the mouse wheel over `windowPoint` of `window`, by `angleDelta` in eighths of a
// degree (120 is one notch away from the user), with `modifiers` held. It comes as the
// desktop sends it: to what lies under the point, travelling up to its parents until taken.
void wheelWindow(QWidget *window, QPoint windowPoint, QPoint angleDelta,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A touchpad gesture the desktop recognises at `windowPoint` of `window`, as it sends one:
// a begin, one event of `type` for each of `values` (Qt::ZoomNativeGesture: the change of
// scale, 0.1 for a tenth larger; Qt::RotateNativeGesture: degrees clockwise), then an end.
void nativeGesture(
    QWidget *window, QPoint windowPoint, Qt::NativeGestureType type, const QList<double> &values);

// Several fingers at once on `window`, at window coordinates (press, move, stationary and
// release points, then commit), for controls that tell one finger from two.
QTest::QTouchEventSequence touches(QWidget *window);

} // namespace userinput
