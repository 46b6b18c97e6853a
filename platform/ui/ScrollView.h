#pragma once

#include <QElapsedTimer>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <deque>
#include <functional>

namespace ui {

// A view that shows part of a larger content view and scrolls it under the finger. Subviews
// go into contentView(), in content coordinates. A drag that starts on a control cancels the
// control's touch when touchesShouldCancelInContentView() allows it (by default only for
// views that are not controls). Reports, in this order: willBeginDragging, didScroll while
// moving, didEndDragging(decelerate) at release and, when it decelerates,
// didEndDecelerating once it stops, at a bound as anywhere else. A release decelerates when
// the finger was still moving fast over its last 100 ms; a finger held still first stops
// the view where it is. Offsets set by code are not clamped. Main thread only.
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
    // The largest offset a drag can reach.
    QPointF maximumContentOffset() const;

    bool isScrollEnabled() const { return m_enabled; }
    void setScrollEnabled(bool enabled) { m_enabled = enabled; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

signals:
    void didScroll();
    void willBeginDragging();
    void didEndDragging(bool decelerate);
    void didEndDecelerating();
    void didEndScrollingAnimation();

protected:
    // Whether a drag that begins on `view` (inside the content) may take the touch from it.
    virtual bool touchesShouldCancelInContentView(QWidget *view) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool owns(QObject *receiver) const;
    void layoutContent();
    void scrollBy(QPointF delta);
    void endDrag();
    // Notes where the finger is now, keeping only what the release velocity needs.
    void track(QPointF position);
    // The finger's velocity in points a second over the last stretch of the touch.
    QPointF releaseVelocity() const;
    // Moves the offset over `seconds`, reporting didScroll as it goes, then runs `finished`.
    void animateOffset(
        const QPointF &offset, double seconds, const std::function<void()> &finished);

    QWidget *m_content = nullptr;
    QSizeF m_contentSize;
    QPointF m_offset;
    bool m_enabled = true;

    // The touch being followed.
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_decelerating = false;
    QPointF m_lastPosition;
    QPointF m_travel;
    // The finger's recent positions, by the milliseconds of m_clock at which they came.
    struct Sample {
        qint64 ms;
        QPointF position;
    };
    std::deque<Sample> m_track;
    QElapsedTimer m_clock;
    QPointer<QWidget> m_touched;
    ulong m_lastTimestamp = 0;
    int m_lastType = 0;
};

} // namespace ui
