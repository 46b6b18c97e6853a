/*
 * Drives a test's widgets as a user would, by sending mouse, wheel, gesture and touch events to
 * the top-level window's platform window at window coordinates rather than to a widget itself. The
 * widget-level helpers (tap, drag, type and Finger) first ask reachable whether the point is shown
 * and uncovered, failing the running test if not, then map the point into the window and call the
 * window-level helpers. One shared timer stamps the first event of each gesture with the time
 * since the previous gesture ended, and handleGesture restarts it once that gesture's events have
 * run.
 */
#include "tests/UserInput.h"

#include "tests/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace userinput {
namespace {

// Milliseconds between the helpers' mouse events, which the events carry as their timestamps
// (a scroll view measures a flick's speed by them). Within a gesture the finger keeps its own
// pace, a step every stepMs, as a device stamps its events, however long the program takes
// to handle them; time a test spends between gestures counts as it passes.
QElapsedTimer &sinceLastGesture()
{
    // Started on first use, so the first gesture of a run counts from the first time any helper
    // asks for the time.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer;
}

int msSinceLastGesture()
{
    // Clamped to at least 1 ms, so a gesture started straight after another still moves the event
    // timestamps forward; the qint64 elapsed time is narrowed to int.
    return int(std::max<qint64>(1, sinceLastGesture().elapsed()));
}

// Lets the program handle what was sent; the next gesture's time counts from here.
void handleGesture()
{
    QCoreApplication::processEvents();
    // Restarted after the events have run, so time the program spends handling this gesture is not
    // added to the next gesture's first timestamp.
    sinceLastGesture().restart();
}

// The platform window events enter through; the widget's top-level window must be shown.
QWindow *platformWindow(QWidget *window)
{
    // windowHandle() stays null until the top-level window has been shown, and the helpers treat
    // null as "not shown"; a null widget also gives null.
    return window ? window->window()->windowHandle() : nullptr;
}

QString describe(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QLatin1Char(' ') + widget->objectName();
    return name;
}

// Fails the running test with what the finger would have reached instead.
bool requireReachable(QWidget *target, QPoint local)
{
    // Builds the reason in the order reachable checks: no target, a hidden target, then whatever
    // widgetAt finds at the mapped window point.
    if (reachable(target, local))
        return true;
    QString why;
    if (!target)
        why = QStringLiteral("the target is gone");
    else if (!target->isVisible())
        why = QStringLiteral("%1 is hidden").arg(describe(target));
    else {
        QWidget *window = target->window();
        const QPoint at = target->mapTo(window, local);
        why = QStringLiteral("%1 at window point (%2, %3) is covered by %4")
                  .arg(describe(target))
                  .arg(at.x())
                  .arg(at.y())
                  .arg(describe(widgetAt(window, at)));
    }
    // ADD_FAILURE records a failure but lets the test go on, so callers stop on the false return.
    ADD_FAILURE() << "a user cannot reach it: " << why.toStdString();
    return false;
}

} // namespace

QWidget *widgetAt(QWidget *window, QPoint windowPoint)
{
    // childAt gives null over the window's own background, where the window itself is what a tap
    // hits.
    if (!window || !window->rect().contains(windowPoint))
        return nullptr;
    QWidget *child = window->childAt(windowPoint);
    return child ? child : window;
}

bool reachable(QWidget *target, QPoint local)
{
    if (!target || !target->isVisible() || !platformWindow(target))
        return false;
    QWidget *window = target->window();
    QWidget *hit = widgetAt(window, target->mapTo(window, local));
    // A hit on a descendant counts, such as a label inside a button; a sibling lying over the
    // target or the bare window does not.
    return hit && (hit == target || target->isAncestorOf(hit));
}

bool reachable(QWidget *target)
{
    // QRect::center rounds down: a 100x40 widget is tapped at (49, 19).
    return target && reachable(target, target->rect().center());
}

void tapWindow(QWidget *window, QPoint windowPoint)
{
    QWindow *handle = platformWindow(window);
    if (!handle) {
        ADD_FAILURE() << "the window is not shown";
        return;
    }
    // The release follows the press by 1 ms of event time, whatever the real time between them.
    QTest::mousePress(handle, Qt::LeftButton, {}, windowPoint, msSinceLastGesture());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, windowPoint, 1);
    handleGesture();
}

bool tap(QWidget *target, QPoint local)
{
    if (!requireReachable(target, local))
        return false;
    tapWindow(target->window(), target->mapTo(target->window(), local));
    return true;
}

bool tap(QWidget *target)
{
    // A null target is passed on only so the test fails with "the target is gone"; the result is
    // false.
    return target ? tap(target, target->rect().center()) : requireReachable(target, {});
}

void dragWindow(QWidget *window, QPoint from, QPoint to, int steps, int stepMs)
{
    QWindow *handle = platformWindow(window);
    if (!handle) {
        ADD_FAILURE() << "the window is not shown";
        return;
    }
    // Zero or negative steps become one move straight to `to`, which also keeps the division below
    // from being by zero.
    steps = std::max(steps, 1);
    QTest::mousePress(handle, Qt::LeftButton, {}, from, msSinceLastGesture());
    for (int i = 1; i <= steps; ++i) {
        testsupport::runEventsFor(stepMs);
        // Each point is computed from `from`, and QPoint's division rounds to the nearest pixel,
        // so errors do not add up: 0 to 10 in 3 steps moves to 3, 7, then exactly 10.
        const QPoint at = from + (to - from) * i / steps;
        QTest::mouseMove(handle, at, stepMs);
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to, 1);
    handleGesture();
}

bool drag(QWidget *target, QPoint from, QPoint to, int steps, int stepMs)
{
    if (!requireReachable(target, from))
        return false;
    QWidget *window = target->window();
    // Only the start is checked; `to` may lie outside the target or the window, as a drag can run
    // off a control.
    dragWindow(window, target->mapTo(window, from), target->mapTo(window, to), steps, stepMs);
    return true;
}

bool type(QWidget *target, const QString &text)
{
    if (!tap(target))
        return false;
    // The keys go to whatever has the focus after the tap, which can be a child of target or a
    // widget elsewhere in the window.
    QWidget *focus = target->window()->focusWidget();
    if (!focus) {
        ADD_FAILURE() << "nothing in the window takes the keyboard after the tap";
        return false;
    }
    QTest::keyClicks(focus, text);
    QCoreApplication::processEvents();
    return true;
}

Finger::Finger(QWidget *target, QPoint local)
{
    // On failure m_window stays null, so moveBy and lift do nothing and isDown() answers false.
    if (!requireReachable(target, local))
        return;
    m_window = target->window();
    m_at = target->mapTo(m_window, local);
    QTest::mousePress(platformWindow(m_window), Qt::LeftButton, {}, m_at, msSinceLastGesture());
    handleGesture();
}

Finger::~Finger()
{
    lift();
}

void Finger::moveBy(QPoint delta, int steps, int stepMs)
{
    if (!m_window)
        return;
    steps = std::max(steps, 1);
    const QPoint from = m_at;
    // Only the first move adds the time since the finger last acted, from its press or previous
    // moveBy, to stepMs; a test that waits 500 ms between calls sees its first move stamped 500 +
    // stepMs later, and the rest come stepMs apart.
    int sincePrevious = msSinceLastGesture();
    for (int i = 1; i <= steps; ++i) {
        testsupport::runEventsFor(stepMs);
        m_at = from + delta * i / steps;
        QTest::mouseMove(platformWindow(m_window), m_at, sincePrevious + stepMs);
        sincePrevious = 0;
    }
    handleGesture();
}

void Finger::lift()
{
    // m_window is a QPointer, so a second lift, a failed press or a window destroyed while the
    // finger is down all make this do nothing; the destructor relies on this.
    if (!m_window)
        return;
    QTest::mouseRelease(platformWindow(m_window), Qt::LeftButton, {}, m_at, msSinceLastGesture());
    // Cleared before the events run, so code handling the release already sees the finger up.
    m_window = nullptr;
    handleGesture();
}

namespace {

// Delivers `event` to the platform window as the desktop delivers its own input: marked as
// coming from outside, which Qt's sendEvent would clear.
void deliverFromTheDesktop(QWindow *handle, QEvent *event)
{
    // The spontaneous mark lets receivers that test QEvent::spontaneous() treat it as real input;
    // notify delivers it at once, and processEvents runs whatever its handling posted.
    QSpontaneKeyEvent::setSpontaneous(event);
    qApp->notify(handle, event);
    QCoreApplication::processEvents();
}

} // namespace

void wheelWindow(
    QWidget *window, QPoint windowPoint, QPoint angleDelta, Qt::KeyboardModifiers modifiers)
{
    QWindow *handle = platformWindow(window);
    if (!handle) {
        ADD_FAILURE() << "the window is not shown";
        return;
    }
    // An empty pixel delta and NoScrollPhase make it a plain wheel turn rather than touchpad
    // scrolling; false leaves the direction uninverted.
    QWheelEvent wheel(windowPoint, handle->mapToGlobal(windowPoint), QPoint(), angleDelta,
        Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    deliverFromTheDesktop(handle, &wheel);
}

void nativeGesture(
    QWidget *window, QPoint windowPoint, Qt::NativeGestureType type, const QList<double> &values)
{
    QWindow *handle = platformWindow(window);
    if (!handle) {
        ADD_FAILURE() << "the window is not shown";
        return;
    }
    const QPointF at(windowPoint);
    const QPointF global(handle->mapToGlobal(windowPoint));
    auto send = [&](Qt::NativeGestureType kind, double value) {
        QNativeGestureEvent gesture(
            kind, QPointingDevice::primaryPointingDevice(), 2, at, at, global, value, QPointF(), 0);
        deliverFromTheDesktop(handle, &gesture);
    };
    // Begin and end carry 0; an empty `values` still sends both.
    send(Qt::BeginNativeGesture, 0);
    for (double value : values)
        send(type, value);
    send(Qt::EndNativeGesture, 0);
}

QTest::QTouchEventSequence touches(QWidget *window)
{
    // One device for the whole run: Qt keeps every registered device until it exits.
    static QPointingDevice *const device = QTest::createTouchDevice();
    // The caller adds points and commits the sequence; a window not yet shown gives a null QWindow
    // here.
    return QTest::touchEvent(platformWindow(window), device);
}

} // namespace userinput
