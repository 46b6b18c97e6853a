/*
 * Zooms a ScrollView by resizing the zooming view to its unzoomed size times the scale; the
 * content size follows. setZoomScale, pinch, zoomByWheel and zoomByTouchpad all end in zoomAbout.
 * It turns the anchor into an unzoomed point before rescaling, then picks the offset that puts
 * that point back under the anchor. zoomToRect instead sets scale and offset directly from the
 * target. event() routes native gestures to zoomByTouchpad and every touch event to pinch, which
 * scales against the finger distance and scale noted when two fingers first landed.
 */
#include "platform/ui/ScrollView.h"

#include <QLineF>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Scale factor per 120-unit notch: two notches give 1.25² ≈ 1.56, one notch back gives 0.8.
constexpr double kWheelZoomPerNotch = 1.25;

} // namespace

void ScrollView::setZoomingView(QWidget *view, const QSizeF &size)
{
    m_zoomingView = view;
    // Without a size argument the view's current size becomes the unzoomed base; a null view
    // leaves an empty base.
    m_zoomBase = !view ? QSizeF() : (size.isValid() ? size : QSizeF(view->size()));
    // The scale resets without relaying out here; the next applyZoom resizes the view from the new
    // base.
    m_zoomScale = 1;
    // Drops a pinch in progress so its starting scale and distance don't carry over to the new
    // view.
    m_pinching = false;
    // Two fingers reach the view only when it takes touches; one finger stays a mouse drag.
    setAttribute(Qt::WA_AcceptTouchEvents, view != nullptr);
}

void ScrollView::applyZoom(double scale)
{
    // The upper limit is raised to the minimum when set below it, so std::clamp always gets lo <=
    // hi: minimum 1 with maximum 0.5 pins the scale at 1.
    m_zoomScale = std::clamp(scale, m_minimumZoom, std::max(m_minimumZoom, m_maximumZoom));
    const QSizeF zoomed = m_zoomBase * m_zoomScale;
    // The view's geometry is rounded to whole pixels while the content size keeps the unrounded
    // value.
    if (m_zoomingView)
        m_zoomingView->setGeometry(
            0, 0, int(std::lround(zoomed.width())), int(std::lround(zoomed.height())));
    m_contentSize = zoomed;
}

void ScrollView::zoomAbout(double scale, QPointF anchor)
{
    if (!m_zoomingView)
        return;
    // Converted before the scale changes, since the conversion uses the current scale and offset.
    const QPointF held = pointToZoomingView(anchor);
    applyZoom(scale);
    // E.g. held point (100, 50) at new scale 2 under anchor (40, 40) gives offset (200, 100) −
    // (40, 40) = (160, 60), then clamped to the drag range.
    m_offset = clampedOffset(held * m_zoomScale - anchor);
    layoutContent();
    emit didScroll();
    emit didZoom();
}

void ScrollView::setZoomScale(double scale)
{
    // Anchored at the view's centre, so the content there stays put.
    zoomAbout(scale, QRectF(rect()).center());
}

void ScrollView::zoomToRect(const QRectF &target)
{
    // An empty or inverted rectangle would give zero or negative widths to divide by, so it is
    // ignored.
    if (!m_zoomingView || target.width() <= 0 || target.height() <= 0)
        return;
    const QRectF visible = QRectF(rect()).marginsRemoved(m_inset);
    // The smaller ratio makes the whole rect fit: a 200×100 rect in a 400×400 visible area gives
    // min(2, 4) = 2, before clamping.
    applyZoom(std::min(visible.width() / target.width(), visible.height() / target.height()));
    // Puts the rect's zoomed centre on the visible area's centre; clamping may leave it off-centre
    // near a bound.
    m_offset = clampedOffset(target.center() * m_zoomScale - visible.center());
    layoutContent();
    emit didScroll();
    emit didZoom();
}

QPointF ScrollView::pointFromZoomingView(const QPointF &point) const
{
    // Inverse of pointToZoomingView: scale into zoomed content coordinates, then subtract the
    // scroll offset.
    return point * m_zoomScale - m_offset;
}

QPointF ScrollView::pointToZoomingView(const QPointF &point) const
{
    return (point + m_offset) / m_zoomScale;
}

bool ScrollView::pinch(QTouchEvent *event)
{
    const QList<QEventPoint> &points = event->points();
    // With fewer than two points, an update keeps an ongoing pinch claimed without zooming; any
    // other event type ends it and reports didEndZooming.
    if (!m_zoomingView || points.size() < 2) {
        if (m_pinching && event->type() != QEvent::TouchUpdate) {
            m_pinching = false;
            emit didEndZooming();
        }
        return m_pinching;
    }
    const QPointF a = points[0].position();
    const QPointF b = points[1].position();
    const double distance = QLineF(a, b).length();
    // Ending or cancelling with two points still listed finishes the pinch; the event is claimed
    // either way.
    if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel) {
        if (m_pinching) {
            m_pinching = false;
            emit didEndZooming();
        }
        return true;
    }
    // The first two-finger event only records the baseline; zooming starts on the next update. A
    // zero distance waits, since it would later be divided by.
    if (!m_pinching) {
        if (distance <= 0)
            return true;
        m_pinching = true;
        m_pinchDistance = distance;
        m_pinchScale = m_zoomScale;
        return true;
    }
    // Scale is relative to the pinch's start, not compounded per event: fingers spread from 100 to
    // 150 points at start scale 2 give 3, about their midpoint.
    zoomAbout(m_pinchScale * distance / m_pinchDistance, (a + b) / 2);
    return true;
}

void ScrollView::zoomByWheel(QWheelEvent *event)
{
    // A notch away from the user zooms in by a quarter; a touchpad's finer steps by as much less.
    const QPoint delta = event->angleDelta();
    // The vertical delta is used when present, else the horizontal one, so a sideways-only wheel
    // also zooms.
    const double notches = (delta.y() != 0 ? delta.y() : delta.x()) / 120.0;
    zoomAbout(m_zoomScale * std::pow(kWheelZoomPerNotch, notches), event->position());
    // Each wheel event is a whole zoom, so didEndZooming follows every call.
    emit didEndZooming();
}

bool ScrollView::zoomByTouchpad(QNativeGestureEvent *event)
{
    if (!m_zoomingView)
        return false;
    switch (event->gestureType()) {
    // value() is the step's change in magnification, multiplied onto the current scale: 0.1 takes
    // scale 2 to 2.2.
    case Qt::ZoomNativeGesture:
        // The touchpad's event lies at its window's coordinates.
        zoomAbout(m_zoomScale * (1 + event->value()), mapFromGlobal(event->globalPosition()));
        // Marks a zoom in progress so only an end gesture that follows a zoom reports
        // didEndZooming.
        m_touchpadZooming = true;
        return true;
    case Qt::EndNativeGesture:
        if (m_touchpadZooming) {
            m_touchpadZooming = false;
            emit didEndZooming();
        }
        // The end gesture is left unclaimed so QWidget::event still handles it.
        return false;
    default:
        return false;
    }
}

bool ScrollView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::NativeGesture: {
        const bool taken = zoomByTouchpad(static_cast<QNativeGestureEvent *>(event));
        // Unclaimed native gestures fall through to QWidget::event for default handling.
        event->setAccepted(taken);
        return taken || QWidget::event(event);
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        // A touch that pinch does not claim is left unaccepted and is not passed to
        // QWidget::event.
        const bool taken = pinch(static_cast<QTouchEvent *>(event));
        event->setAccepted(taken);
        return taken;
    }
    default:
        return QWidget::event(event);
    }
}

} // namespace ui
