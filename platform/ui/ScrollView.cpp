#include "platform/ui/ScrollView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

namespace ui {

namespace {

// How far a touch travels along a scrollable axis before it becomes a drag.
constexpr double kDragThreshold = 10;
// The release velocity is the finger's movement over this last stretch of the touch before it
// lifts, so a finger held still before it lifts throws nothing.
constexpr qint64 kVelocityWindowMs = 100;
// Releases slower than this, in points a second, stop where they are.
constexpr double kFlingSpeed = 300;
// How long a released view takes to come to rest.
constexpr double kDecelerationSeconds = 0.4;
constexpr double kScrollSeconds = 0.3;
constexpr double kWheelStep = 40;

bool isControl(const QWidget *widget)
{
    return qobject_cast<const Control *>(widget) || qobject_cast<const QAbstractButton *>(widget);
}

} // namespace

ScrollView::ScrollView(QWidget *parent)
    : QWidget(parent)
{
    m_content = new QWidget(this);
    // Touches inside the content are followed wherever they land, so the view watches the
    // application's mouse events instead of its own.
    qApp->installEventFilter(this);
}

void ScrollView::setContentSize(const QSizeF &size)
{
    m_contentSize = size;
    layoutContent();
}

QPointF ScrollView::minimumContentOffset() const
{
    return {-m_inset.left(), -m_inset.top()};
}

QPointF ScrollView::maximumContentOffset() const
{
    const QPointF minimum = minimumContentOffset();
    return {std::max(minimum.x(), m_contentSize.width() - width() + m_inset.right()),
        std::max(minimum.y(), m_contentSize.height() - height() + m_inset.bottom())};
}

QPointF ScrollView::clampedOffset(QPointF offset) const
{
    const QPointF minimum = minimumContentOffset();
    const QPointF maximum = maximumContentOffset();
    return {std::clamp(offset.x(), minimum.x(), maximum.x()),
        std::clamp(offset.y(), minimum.y(), maximum.y())};
}

void ScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    if (!animated) {
        m_offset = offset;
        layoutContent();
        emit didScroll();
        return;
    }
    animateOffset(offset, kScrollSeconds, [this] { emit didEndScrollingAnimation(); });
}

void ScrollView::animateOffset(
    const QPointF &offset, double seconds, const std::function<void()> &finished)
{
    QPointer<ScrollView> self = this;
    Animation::animate(seconds,
        {AnimationChange{this, m_offset, offset,
            [this](const QVariant &value) {
                m_offset = value.toPointF();
                layoutContent();
                emit didScroll();
            }}},
        [self, finished](bool) {
            if (self)
                finished();
        });
}

void ScrollView::layoutContent()
{
    m_content->setGeometry(int(-m_offset.x()), int(-m_offset.y()),
        int(std::max(m_contentSize.width(), double(width()))),
        int(std::max(m_contentSize.height(), double(height()))));
}

void ScrollView::resizeEvent(QResizeEvent *)
{
    layoutContent();
}

bool ScrollView::touchesShouldCancelInContentView(QWidget *view) const
{
    return !isControl(view);
}

bool ScrollView::owns(QObject *receiver) const
{
    auto *widget = qobject_cast<QWidget *>(receiver);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    // A scroll view nested inside this one takes its own touches.
    for (QWidget *w = widget; w && w != this; w = w->parentWidget()) {
        if (qobject_cast<ScrollView *>(w))
            return false;
    }
    return true;
}

void ScrollView::scrollBy(QPointF delta)
{
    const QPointF next = clampedOffset(m_offset + delta);
    if (next == m_offset)
        return;
    m_offset = next;
    layoutContent();
    emit didScroll();
}

void ScrollView::track(QPointF position, qint64 ms)
{
    m_track.push_back({ms, position});
    // One sample at or before the window's start tells where the finger was when it began.
    while (m_track.size() > 2 && m_track[1].ms <= ms - kVelocityWindowMs)
        m_track.pop_front();
}

QPointF ScrollView::releaseVelocity() const
{
    if (m_track.empty())
        return {};
    // The last sample is the lift's.
    const qint64 start = m_track.back().ms - kVelocityWindowMs;
    // Where the finger was when the window began: its last sample by then, or where it
    // pressed when that came later.
    QPointF from = m_track.front().position;
    for (const Sample &sample : m_track) {
        if (sample.ms > start)
            break;
        from = sample.position;
    }
    return (m_track.back().position - from) * (1000.0 / kVelocityWindowMs);
}

void ScrollView::endDrag()
{
    m_dragging = false;
    const QPointF room = maximumContentOffset() - minimumContentOffset();
    const QPointF measured = m_decelerates ? releaseVelocity() : QPointF();
    const QPointF velocity(room.x() > 0 ? measured.x() : 0, room.y() > 0 ? measured.y() : 0);
    // As far as a steady slow-down from `velocity` to rest over that time goes.
    const QPointF coast = velocity * (kDecelerationSeconds / 2);
    const QPointF target = clampedOffset(m_offset - coast);
    const bool decelerate = std::max(std::abs(velocity.x()), std::abs(velocity.y())) >= kFlingSpeed
        && target != m_offset;
    emit didEndDragging(decelerate);
    if (!decelerate)
        return;
    m_decelerating = true;
    animateOffset(target, kDecelerationSeconds, [this] {
        if (!m_decelerating)
            return;
        m_decelerating = false;
        emit didEndDecelerating();
    });
}

bool ScrollView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // An event the receiver ignored travels on to its parents; it is followed only once.
    if (mouse->timestamp() == m_lastTimestamp && int(type) == m_lastType
        && mouse->globalPosition() == m_lastPosition && type != QEvent::MouseMove)
        return false;
    m_lastTimestamp = mouse->timestamp();
    m_lastType = int(type);

    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton || !owns(watched) || !isVisible())
            return false;
        m_pressed = true;
        m_dragging = false;
        m_decelerating = false;
        m_touched = static_cast<QWidget *>(watched);
        m_lastPosition = mouse->globalPosition();
        m_travel = {};
        m_track.clear();
        track(m_lastPosition, qint64(mouse->timestamp()));
        return false;
    }
    if (!m_pressed)
        return false;
    if (type == QEvent::MouseButtonRelease) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = false;
        if (!m_dragging)
            return false;
        track(mouse->globalPosition(), qint64(mouse->timestamp()));
        endDrag();
        return true;
    }

    const QPointF delta = mouse->globalPosition() - m_lastPosition;
    if (delta.isNull())
        return m_dragging;
    m_lastPosition = mouse->globalPosition();
    track(m_lastPosition, qint64(mouse->timestamp()));
    if (!m_dragging) {
        m_travel += delta;
        const QPointF room = maximumContentOffset() - minimumContentOffset();
        const double along = std::max(room.x() > 0 ? std::abs(m_travel.x()) : 0.0,
            room.y() > 0 ? std::abs(m_travel.y()) : 0.0);
        if (!m_enabled || along < kDragThreshold)
            return false;
        // The touch belongs to the control it began on unless that control lets it go.
        QWidget *view = m_touched;
        while (view && view != m_content && view != this && !isControl(view))
            view = view->parentWidget();
        if (view == m_content || view == this || !view)
            view = m_touched;
        if (view && view != this && view != m_content) {
            if (!touchesShouldCancelInContentView(view)) {
                m_pressed = false;
                return false;
            }
            if (auto *control = qobject_cast<Control *>(view))
                control->cancelTracking();
            else if (auto *button = qobject_cast<QAbstractButton *>(view))
                button->setDown(false);
        }
        m_dragging = true;
        emit willBeginDragging();
    }
    scrollBy(-delta);
    return true;
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    if (!m_enabled)
        return;
    if (m_zoomingView && (event->modifiers() & Qt::ControlModifier)) {
        zoomByWheel(event);
        return;
    }
    const QPointF room = maximumContentOffset() - minimumContentOffset();
    QPointF steps = QPointF(event->angleDelta()) / 120.0 * kWheelStep;
    // A plain wheel scrolls a strip that only scrolls sideways.
    if (room.y() <= 0 && steps.x() == 0)
        steps = QPointF(steps.y(), 0);
    emit willBeginDragging();
    scrollBy(-steps);
    emit didEndDragging(false);
}

} // namespace ui

#include "moc_ScrollView.cpp"
