#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <deque>
#include <functional>

class QNativeGestureEvent;
class QTouchEvent;

namespace ui {

// A view that shows part of a larger content view and scrolls it under the finger. Subviews
// go into contentView(), in content coordinates. A drag that starts on a control cancels the
// control's touch when touchesShouldCancelInContentView() allows it (by default only for
// views that are not controls). Reports, in this order: willBeginDragging, didScroll while
// moving, didEndDragging(decelerate) at release and, when it decelerates,
// didEndDecelerating once it stops, at a bound as anywhere else. A release decelerates when
// the finger was still moving fast over its last 100 ms; a finger held still first stops
// the view where it is. Offsets set by code are not clamped.
//
// A content inset is room around the content that drags reach: the content may then sit that
// far inside the view's edges. With a zooming view, two fingers pinch the content between the
// minimum and maximum zoom scales (reporting didZoom as they go and didEndZooming when they
// lift), and code can zoom to a rectangle. On the desktop Ctrl + wheel and a touchpad's pinch
// zoom the same way, about the pointer. Main thread only.
class ScrollView : public QWidget {
    Q_OBJECT
public:
    explicit ScrollView(QWidget *parent = nullptr);

    QWidget *contentView() const { return m_content; }
    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF &size);
    QPointF contentOffset() const { return m_offset; }
    // Animated moves report didScroll as they go and end with didEndScrollingAnimation.
    void setContentOffset(const QPointF &offset, bool animated = false);
    // The smallest and the largest offsets a drag can reach.
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;
    QMarginsF contentInset() const { return m_inset; }
    void setContentInset(const QMarginsF &inset) { m_inset = inset; }

    // The view inside contentView() that zooming scales, at (0, 0) of the content, and its
    // unzoomed size in points (its size now when none is given). At zoom scale z it is laid
    // out z times as large and the content size follows, while what is inside it follows
    // through its own resizing. The zoom scale starts at 1.
    void setZoomingView(QWidget *view, const QSizeF &size = QSizeF());
    QWidget *zoomingView() const { return m_zoomingView; }
    QSizeF zoomingViewSize() const { return m_zoomBase; }
    double zoomScale() const { return m_zoomScale; }
    // Zooms about the centre of the view, within the scale limits.
    void setZoomScale(double scale);
    double minimumZoomScale() const { return m_minimumZoom; }
    void setMinimumZoomScale(double scale) { m_minimumZoom = scale; }
    double maximumZoomScale() const { return m_maximumZoom; }
    void setMaximumZoomScale(double scale) { m_maximumZoom = scale; }
    // Zooms, without animation, so that `rect` of the zooming view (in its unzoomed
    // coordinates) fills the view inside its inset as far as the scale limits allow, centred.
    void zoomToRect(const QRectF &rect);
    // A point of the zooming view (unzoomed) in this view's coordinates, and back.
    QPointF pointFromZoomingView(const QPointF &point) const;
    QPointF pointToZoomingView(const QPointF &point) const;

    bool isScrollEnabled() const { return m_enabled; }
    void setScrollEnabled(bool enabled) { m_enabled = enabled; }
    // Whether a fast release coasts on (the default) or stops where it is.
    void setDecelerates(bool decelerates) { m_decelerates = decelerates; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

signals:
    void didScroll();
    void willBeginDragging();
    void didEndDragging(bool decelerate);
    void didEndDecelerating();
    void didEndScrollingAnimation();
    void didZoom();
    void didEndZooming();

protected:
    // Whether a drag that begins on `view` (inside the content) may take the touch from it.
    virtual bool touchesShouldCancelInContentView(QWidget *view) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool owns(QObject *receiver) const;
    void layoutContent();
    void scrollBy(QPointF delta);
    QPointF clampedOffset(QPointF offset) const;
    // Zooms to `scale` (within the limits) keeping the content under `anchor` (a point of
    // this view) where it is.
    void zoomAbout(double scale, QPointF anchor);
    void applyZoom(double scale);
    // Two fingers on the view; false for any other touch.
    bool pinch(QTouchEvent *event);
    // The desktop's pinches: Ctrl + wheel and a touchpad's zoom gesture, about the pointer.
    void zoomByWheel(QWheelEvent *event);
    // False for any native gesture but a touchpad's zoom.
    bool zoomByTouchpad(QNativeGestureEvent *event);
    void endDrag();
    // Notes where the finger was at the event's time (`ms`, the event's own timestamp),
    // keeping only what the release velocity needs.
    void track(QPointF position, qint64 ms);
    // The finger's velocity in points a second over the last stretch of the touch.
    QPointF releaseVelocity() const;
    // Moves the offset over `seconds`, reporting didScroll as it goes, then runs `finished`.
    void animateOffset(
        const QPointF &offset, double seconds, const std::function<void()> &finished);

    QWidget *m_content = nullptr;
    QSizeF m_contentSize;
    QPointF m_offset;
    bool m_enabled = true;
    bool m_decelerates = true;
    QMarginsF m_inset;

    QPointer<QWidget> m_zoomingView;
    QSizeF m_zoomBase;
    double m_zoomScale = 1;
    double m_minimumZoom = 1;
    double m_maximumZoom = 1;
    bool m_pinching = false;
    double m_pinchDistance = 0;
    double m_pinchScale = 1;
    bool m_touchpadZooming = false;

    // The touch being followed.
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_decelerating = false;
    QPointF m_lastPosition;
    QPointF m_travel;
    // The finger's recent positions, by their events' timestamps: when the finger was there,
    // however late the main thread got round to the events.
    struct Sample {
        qint64 ms;
        QPointF position;
    };
    std::deque<Sample> m_track;
    QPointer<QWidget> m_touched;
    ulong m_lastTimestamp = 0;
    int m_lastType = 0;
};

} // namespace ui
