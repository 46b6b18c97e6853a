/*
 * Turns left-button mouse presses, moves and releases on one view into pan states. It also cancels
 * an active pan when the view is hidden. Every state change passes through report, which stores
 * the state before emitting panned.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <QMouseEvent>
#include <QWidget>

namespace ui {

PanGestureRecognizer::PanGestureRecognizer(QWidget *view)
    : QObject(view)
    , m_view(view)
{
    // The view must receive mouse events itself, or the filter never sees the touch.
    view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    view->installEventFilter(this);
}

void PanGestureRecognizer::report(State state)
{
    m_state = state;
    emit panned(state);
}

bool PanGestureRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    // Events for any object other than the view pass through untouched.
    if (watched != m_view)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = true;
        m_start = mouse->globalPosition();
        m_translation = {};
        m_state = State::Possible;
        // The press is consumed, so the view's own mouse handling does not see it.
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            return false;
        const QPointF translation = static_cast<QMouseEvent *>(event)->globalPosition() - m_start;
        // A move that does not change the translation is consumed but reports nothing.
        if (translation == m_translation)
            return true;
        m_translation = translation;
        if (m_state == State::Possible)
            report(State::Began);
        report(State::Changed);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed || mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = false;
        // A touch that never moved reports nothing. After Ended is emitted, state() reads Possible
        // again.
        if (m_state == State::Began || m_state == State::Changed)
            report(State::Ended);
        m_state = State::Possible;
        return true;
    }
    case QEvent::Hide:
        if (m_pressed && (m_state == State::Began || m_state == State::Changed))
            report(State::Cancelled);
        m_pressed = false;
        m_state = State::Possible;
        // Returning false lets the hide proceed normally.
        return false;
    default:
        return false;
    }
}

} // namespace ui

#include "moc_PanGestureRecognizer.cpp"
