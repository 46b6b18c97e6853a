/*
 * Implements a float slider whose value maps linearly onto the thumb's horizontal travel. Setters
 * clamp and repaint without emitting anything. Control's begin, continue and end tracking calls
 * all go through moveTo, which sets the value from the finger's x. In continuous mode moveTo emits
 * valueChanged on each change; otherwise endTracking emits once, comparing against the value
 * recorded when tracking began.
 */
#include "platform/ui/FloatSlider.h"

#include <QPainter>
#include <algorithm>

namespace ui {

namespace {

// Size in points of the drawn disc thumb, used when no thumb image is set.
constexpr double kThumbDiameter = 28;
constexpr double kTrackHeight = 2;

} // namespace

FloatSlider::FloatSlider(QWidget *parent)
    : Control(parent)
    , m_minimumTrack(0, 122, 255)
    , m_maximumTrack(183, 183, 183)
{
}

void FloatSlider::setRange(float minimum, float maximum)
{
    m_minimum = minimum;
    // The maximum is raised to the minimum so the range is never inverted, which std::clamp needs;
    // setRange(5, 2) gives 5..5, and every value then clamps to 5.
    m_maximum = std::max(minimum, maximum);
    // Re-clamps the current value into the new range; setValue emits no signal.
    setValue(m_value);
}

void FloatSlider::setValue(float value)
{
    m_value = std::clamp(value, m_minimum, m_maximum);
    update();
}

void FloatSlider::setMinimumTrackColor(const QColor &color)
{
    m_minimumTrack = color;
    update();
}

void FloatSlider::setMaximumTrackColor(const QColor &color)
{
    m_maximumTrack = color;
    update();
}

void FloatSlider::setThumbImage(const QImage &image)
{
    m_thumb = image;
    update();
}

QSizeF FloatSlider::thumbSize() const
{
    const QSizeF size = m_thumb.isNull() ? QSizeF(kThumbDiameter, kThumbDiameter)
                                         : m_thumb.deviceIndependentSize();
    // A thumb larger than the widget is cut down to it, so travel below never goes negative from
    // image size alone.
    return size.boundedTo(QSizeF(width(), height()));
}

QRectF FloatSlider::thumbRect() const
{
    const QSizeF thumb = thumbSize();
    // Travel is how far the thumb's left edge can move; width 200 with a 28-point thumb gives 172,
    // so value 0.5 in 0..1 puts the left edge at 86.
    const double travel = std::max(0.0, width() - thumb.width());
    const double range = m_maximum - m_minimum;
    // A zero-width range pins the thumb to the left instead of dividing by zero.
    const double fraction = range > 0 ? (m_value - m_minimum) / range : 0;
    return {travel * fraction, (height() - thumb.height()) / 2, thumb.width(), thumb.height()};
}

float FloatSlider::valueAt(double x) const
{
    // The inverse of thumbRect measured at the thumb's centre: x equal to half the thumb gives the
    // minimum, width minus half gives the maximum; width 200, thumb 28, x 100 gives (100 - 14) /
    // 172 = 0.5.
    const double half = thumbSize().width() / 2;
    const double travel = width() - 2 * half;
    const double fraction = travel > 0 ? std::clamp((x - half) / travel, 0.0, 1.0) : 0.0;
    // Computed in double so a wide float range keeps its precision before the final narrowing.
    return float(m_minimum + fraction * (double(m_maximum) - m_minimum));
}

void FloatSlider::moveTo(const QPointF &position)
{
    const float value = valueAt(position.x());
    // A move that selects the same value causes no repaint and no signal.
    if (value == m_value)
        return;
    m_value = value;
    update();
    if (m_continuous) {
        m_reported = m_value;
        emit valueChanged(m_value);
    }
}

void FloatSlider::beginTracking(const QPointF &position)
{
    // Recorded before the first move so a non-continuous slider can tell at the end whether the
    // whole drag changed anything.
    m_reported = m_value;
    moveTo(position);
}

void FloatSlider::continueTracking(const QPointF &position)
{
    moveTo(position);
}

void FloatSlider::endTracking(const QPointF &position)
{
    moveTo(position);
    // A drag that comes back to its starting value reports nothing in non-continuous mode.
    if (!m_continuous && m_reported != m_value) {
        m_reported = m_value;
        emit valueChanged(m_value);
    }
}

void FloatSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!isEnabled())
        painter.setOpacity(0.5);
    const QRectF thumb = thumbRect();
    const double y = height() / 2.0 - kTrackHeight / 2;
    const double half = thumb.width() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_maximumTrack);
    // The maximum-colour track spans between the thumb centres at both ends; the minimum-colour
    // track is then drawn over it from the left end to the thumb's centre.
    painter.drawRoundedRect(QRectF(half, y, width() - 2 * half, kTrackHeight), 1, 1);
    painter.setBrush(m_minimumTrack);
    painter.drawRoundedRect(QRectF(half, y, thumb.center().x() - half, kTrackHeight), 1, 1);
    if (!m_thumb.isNull()) {
        painter.drawImage(thumb, m_thumb);
        return;
    }
    // The default thumb is a faint shadow shifted down one point under a white disc, each inset
    // half a point so the antialiased edge stays inside.
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(thumb.translated(0, 1).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(thumb.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace ui

#include "moc_FloatSlider.cpp"
