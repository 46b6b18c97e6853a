/*
 * Draws one draggable curve point and reports left-button drags through panned. The parent places
 * it by setting layoutFrame and then the unit-square point, which centres the widget over that
 * spot.
 */
#include "tools/ZTControlPoint.h"

#include <QMouseEvent>
#include <QPainter>

ZTControlPoint::ZTControlPoint(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void ZTControlPoint::setControlPoint(QPointF point)
{
    // The starting (-1, -1) lies outside the unit square, so the first point set inside it always
    // moves the widget.
    if (point == m_controlPoint)
        return;
    m_controlPoint = point;
    // y is flipped: with layoutFrame (20, 30, 200, 100), point (0.5, 0.25) centres at (120, 105).
    const QPointF centre(point.x() * layoutFrame.width() + layoutFrame.x(),
        (1 - point.y()) * layoutFrame.height() + layoutFrame.y());
    move((centre - QPointF(width() / 2.0, height() / 2.0)).toPoint());
}

void ZTControlPoint::setBgColor(const QColor &color)
{
    m_bgColor = color;
    update();
}

void ZTControlPoint::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(m_bgColor);
    // A dot a third of the widget's width and height, centred and outlined in 1-pixel white.
    painter.drawEllipse(QRectF(w / 2 - w / 6, h / 2 - h / 6, w / 3, h / 3));
}

void ZTControlPoint::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    // Translations are measured in scene positions, which do not shift when the widget itself
    // moves during the drag.
    m_pressAt = event->scenePosition();
    emit panned(PanState::Began, mapToParent(event->position()), QPointF());
}

void ZTControlPoint::mouseMoveEvent(QMouseEvent *event)
{
    // Moves report with any button held, as long as a left-button press started the drag.
    if (m_dragging)
        emit panned(PanState::Changed, QPointF(), event->scenePosition() - m_pressAt);
}

void ZTControlPoint::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    emit panned(PanState::Ended, QPointF(), event->scenePosition() - m_pressAt);
}

#include "moc_ZTControlPoint.cpp"
