/*
 * Turns touch and left-button mouse input on one watched view into tapBegin, tapMove and tapEnd
 * calls on a TapEventDelegate. addToView enables touch events on the view and installs this object
 * as its event filter. removeFromView, also run by the destructor, takes the filter off. Touch
 * events are consumed and split by point state in forwardTouches. Events from a real mouse are
 * reported and still passed on to the view.
 */
#include "tools/TapEvent.h"

#include "tools/TapEventDelegate.h"

#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>

TapEvent::TapEvent(QObject *parent)
    : QObject(parent)
{
}

TapEvent::~TapEvent()
{
    removeFromView();
}

void TapEvent::addToView(QWidget *view)
{
    // Detaching from any earlier view first means only one view is watched at a time.
    removeFromView();
    m_view = view;
    if (!view)
        return;
    view->setAttribute(Qt::WA_AcceptTouchEvents);
    view->installEventFilter(this);
}

void TapEvent::removeFromView()
{
    if (m_view)
        m_view->removeEventFilter(this);
    m_view = nullptr;
}

bool TapEvent::eventFilter(QObject *watched, QEvent *event)
{
    // Events for other objects are left alone.
    if (watched != m_view)
        return false;
    TapEventDelegate *owner = m_delegate.get();
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        forwardTouches(static_cast<QTouchEvent *>(event));
        // Taking the touch keeps its updates coming here; otherwise the view would decline it
        // and the touch would turn into mouse events.
        event->accept();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Mouse events whose device is not a mouse, such as those synthesized from a touch, pass
        // on unreported, so a touch is not reported twice.
        if (!owner || mouse->pointingDevice()->type() != QInputDevice::DeviceType::Mouse)
            return false;
        // A move without the left button held is a hover, not a drag.
        if (event->type() == QEvent::MouseMove && !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QList<QPointF> touch{mouse->position()};
        if (event->type() == QEvent::MouseButtonPress)
            owner->tapBegin(touch);
        else if (event->type() == QEvent::MouseMove)
            owner->tapMove(touch);
        else
            owner->tapEnd(touch);
        // Returning false lets the view still handle the mouse event.
        return false;
    }
    default:
        return false;
    }
}

void TapEvent::forwardTouches(QTouchEvent *event)
{
    QList<QPointF> began;
    QList<QPointF> moved;
    QList<QPointF> ended;
    for (const QEventPoint &point : event->points()) {
        if (point.state() == QEventPoint::Pressed)
            began << point.position();
        else if (point.state() == QEventPoint::Updated)
            moved << point.position();
        else if (point.state() == QEventPoint::Released)
            ended << point.position();
    }
    TapEventDelegate *owner = m_delegate.get();
    if (!owner)
        return;
    const qsizetype all = event->points().size();
    // tapBegin fires only when every point in the event is newly pressed, so a second finger
    // joining an ongoing touch does not start a new tap.
    if (!began.isEmpty() && began.size() == all)
        owner->tapBegin(began);
    if (!moved.isEmpty())
        owner->tapMove(moved);
    // tapEnd fires for a single-point event, or when all points lift together; one of two fingers
    // lifting gives no tapEnd.
    if (!ended.isEmpty() && (all == 1 || ended.size() == all))
        owner->tapEnd(ended);
}

#include "moc_TapEvent.cpp"
