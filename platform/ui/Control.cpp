/*
 * Turns left-button mouse presses, moves and releases into touch signals: a press starts tracking
 * and highlights, moves set the highlight by whether the pointer is inside, and a release emits up
 * inside or outside. m_tracking gates moves and releases, so without an accepted press they do
 * nothing. Disabling the control while it tracks cancels the touch.
 */
#include "platform/ui/Control.h"

#include <QMouseEvent>

namespace ui {

Control::Control(QWidget *parent)
    : QWidget(parent)
{
}

void Control::cancelTracking()
{
    if (!m_tracking)
        return;
    m_tracking = false;
    setHighlighted(false);
    emit touchCancel();
}

void Control::setHighlighted(bool highlighted)
{
    // The hook runs only on a real change, so repeated moves inside do not repaint each time.
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    highlightChanged();
}

void Control::mousePressEvent(QMouseEvent *event)
{
    // An ignored press goes on to the parent widget.
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    m_tracking = true;
    setHighlighted(true);
    emit touchDown();
    beginTracking(event->position());
}

void Control::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking)
        return;
    setHighlighted(rect().contains(event->position().toPoint()));
    continueTracking(event->position());
}

void Control::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tracking || event->button() != Qt::LeftButton)
        return;
    m_tracking = false;
    setHighlighted(false);
    endTracking(event->position());
    // Inside is judged from the release position itself, not from the last highlight.
    if (rect().contains(event->position().toPoint()))
        emit touchUpInside();
    else
        emit touchUpOutside();
}

void Control::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        cancelTracking();
    QWidget::changeEvent(event);
}

} // namespace ui

#include "moc_Control.cpp"
