/*
 * Keeps a black overlay the size of its parent: it takes the parent's rect at construction and
 * again on each parent resize through an event filter. It paints solid black, so how dark it looks
 * rests on the opacity set on it, and mouse events pass through it.
 */
#include "platform/ui/DimmingView.h"

#include <QEvent>
#include <QPainter>

namespace ui {

DimmingView::DimmingView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

void DimmingView::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

bool DimmingView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The base result is returned, so the resize still reaches the parent.
    return QWidget::eventFilter(watched, event);
}

} // namespace ui

#include "moc_DimmingView.cpp"
