/*
 * Turns two-finger touches, Shift with the wheel and touchpad rotate gestures on one view into
 * rotation reports. eventFilter sorts the view's events by type. For touches it follows the angle
 * of the line between the first two points and adds up each short-way turn. Wheel and touchpad
 * events go through turnBy. report sets the state before emitting, so slots read the new state.
 * Only wheel and touchpad rotate events the recognizer uses are consumed; touches always pass on
 * to the view.
 */
#include "platform/ui/RotationGestureRecognizer.h"

#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QtMath>
#include <cmath>

namespace ui {

namespace {

// One wheel notch, 120 units of angle delta, turns 15 degrees.
const double kWheelTurnPerNotch = qDegreesToRadians(15.0);

// The turn from `from` to `to`, taken the short way round.
double turn(double from, double to)
{
    double d = to - from;
    // The result lands in [-π, π]: going from 170° to -170° gives -340°, which becomes +20°.
    while (d > M_PI)
        d -= 2 * M_PI;
    while (d < -M_PI)
        d += 2 * M_PI;
    return d;
}

} // namespace

RotationGestureRecognizer::RotationGestureRecognizer(QWidget *view)
    : QObject(view)
    , m_view(view)
{
    // Without this attribute, touch events would not reach the view, and so would not reach this
    // filter.
    view->setAttribute(Qt::WA_AcceptTouchEvents);
    view->installEventFilter(this);
}

void RotationGestureRecognizer::report(State state)
{
    m_state = state;
    emit rotated(state);
}

void RotationGestureRecognizer::turnBy(double radians, bool ends)
{
    m_rotation += radians;
    // A turn while a gesture runs only changes it; otherwise it begins one first.
    if (m_state != State::Began && m_state != State::Changed)
        report(State::Began);
    report(State::Changed);
    if (ends) {
        report(State::Ended);
        // Ending returns the state to Possible so the next turn begins a new gesture.
        m_state = State::Possible;
    }
}

bool RotationGestureRecognizer::turnByWheel(QEvent *event)
{
    auto *wheel = static_cast<QWheelEvent *>(event);
    if (!(wheel->modifiers() & Qt::ShiftModifier))
        return false;
    // Some desktops send a Shift-held wheel as a sideways one.
    const QPoint delta = wheel->angleDelta();
    // An angleDelta y of 240 is 2 notches, a turn of 30 degrees; the x delta is used only when y
    // is 0.
    const double notches = (delta.y() != 0 ? delta.y() : delta.x()) / 120.0;
    // Each wheel event reports its own turn counted from zero, beginning and ending at once.
    m_rotation = 0;
    turnBy(notches * kWheelTurnPerNotch, true);
    return true;
}

bool RotationGestureRecognizer::turnByTouchpad(QEvent *event)
{
    auto *gesture = static_cast<QNativeGestureEvent *>(event);
    switch (gesture->gestureType()) {
    case Qt::BeginNativeGesture:
        m_rotation = 0;
        return false;
    case Qt::RotateNativeGesture:
        // The gesture's value is taken as degrees and added to the running rotation.
        turnBy(qDegreesToRadians(gesture->value()), false);
        return true;
    case Qt::EndNativeGesture:
        if (m_state == State::Began || m_state == State::Changed)
            report(State::Ended);
        m_state = State::Possible;
        return false;
    default:
        return false;
    }
}

bool RotationGestureRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_view && type == QEvent::Wheel)
        return turnByWheel(event);
    if (watched == m_view && type == QEvent::NativeGesture)
        return turnByTouchpad(event);
    if (watched != m_view
        || (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd
            && type != QEvent::TouchCancel))
        return false;
    const QList<QEventPoint> &points = static_cast<QTouchEvent *>(event)->points();
    // Only the first two points count: a third finger is ignored, and the lift of either of the
    // first two ends the turn.
    const bool twoDown = points.size() >= 2 && points[0].state() != QEventPoint::Released
        && points[1].state() != QEventPoint::Released && type != QEvent::TouchEnd
        && type != QEvent::TouchCancel;
    if (!twoDown) {
        if (m_state == State::Began || m_state == State::Changed)
            report(type == QEvent::TouchCancel ? State::Cancelled : State::Ended);
        m_tracking = false;
        m_state = State::Possible;
        return false;
    }
    const QPointF line = points[1].position() - points[0].position();
    const double angle = std::atan2(line.y(), line.x());
    // The first event with two fingers down only records the starting angle; nothing is reported
    // until the line turns.
    if (!m_tracking) {
        m_tracking = true;
        m_lastAngle = angle;
        m_rotation = 0;
        return false;
    }
    const double delta = turn(m_lastAngle, angle);
    // An unchanged angle reports nothing and leaves the baseline where it is.
    if (delta == 0)
        return false;
    m_lastAngle = angle;
    m_rotation += delta;
    if (m_state == State::Possible)
        report(State::Began);
    report(State::Changed);
    return false;
}

} // namespace ui

#include "moc_RotationGestureRecognizer.cpp"
