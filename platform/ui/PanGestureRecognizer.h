#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class QWidget;

namespace ui {

// Follows one finger dragged across a view: the view takes the touch, and once the finger
// moves the pan begins, changes with every move and ends when the finger lifts. A pan that
// loses its view (hidden mid-drag) is cancelled. A touch that never moves is no pan. The
// translation is the finger's movement since it went down, in points. Main thread only.
class PanGestureRecognizer : public QObject {
    Q_OBJECT
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled };

    // Attached to `view`, which it makes take touches; owned by the view.
    explicit PanGestureRecognizer(QWidget *view);

    QWidget *view() const { return m_view; }
    State state() const { return m_state; }
    QPointF translation() const { return m_translation; }

signals:
    // Every change of state, and every move while the pan changes.
    void panned(ui::PanGestureRecognizer::State state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void report(State state);

    QPointer<QWidget> m_view;
    State m_state = State::Possible;
    bool m_pressed = false;
    QPointF m_start;
    QPointF m_translation;
};

} // namespace ui
