#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

// Follows two fingers turning on a view: the rotation is the angle, in radians, by which the
// line between them has turned since they went down (or since the rotation was last set), a
// positive angle turning clockwise on screen. It begins with the fingers' first turn, changes
// with every later one and ends when a finger lifts. It only watches: the view's own handling
// of the same touches goes on, and the view must take touches (a zooming scroll view does).
// On the desktop Shift + wheel (15 degrees a notch away from the user, clockwise) and a
// touchpad's rotate gesture turn the same way; the wheel's turn begins and ends at once.
// Main thread only.
class RotationGestureRecognizer : public QObject {
    Q_OBJECT
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled };

    // Attached to `view`; owned by the view.
    explicit RotationGestureRecognizer(QWidget *view);

    State state() const { return m_state; }
    double rotation() const { return m_rotation; }
    // Counts the turn from now on as starting at `rotation`.
    void setRotation(double rotation) { m_rotation = rotation; }

signals:
    // Every change of state, and every turn while the rotation changes.
    void rotated(ui::RotationGestureRecognizer::State state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void report(State state);
    // The desktop's turns; false for events that are none.
    bool turnByWheel(QEvent *event);
    bool turnByTouchpad(QEvent *event);
    // Reports a turn by `radians`: begins when none runs, and ends with it when `ends`.
    void turnBy(double radians, bool ends);

    QPointer<QWidget> m_view;
    State m_state = State::Possible;
    bool m_tracking = false;
    double m_lastAngle = 0;
    double m_rotation = 0;
};

} // namespace ui
