/*
 * Draws and drives a row of equal-width segments. segmentRect divides the width evenly and
 * underlies hit-testing, the indicator's position, the dividers and title placement. A title that
 * overflows is first shrunk (titleScale), then elided at the room that shrinking leaves
 * (shownTitle); both measure with titleFont, so a subclass overriding that font changes both. A
 * tap is resolved in endTracking, which moves the selection and indicator and reports
 * valueChanged. setSelectedSegmentIndex jumps the indicator with no signal.
 */
#include "platform/ui/SegmentedControl.h"

#include "platform/ui/Animation.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace ui {

namespace {

// Length of the indicator's slide after a tap; selection from code jumps instead.
constexpr double kIndicatorSlideSeconds = 0.2;
// Thickness of the underline indicator drawn along the bottom edge.
constexpr double kIndicatorHeight = 3;
// Room kept clear at each side of a segment's title, so it does not touch the dividers.
constexpr double kTitleMargin = 1;
// The smallest a title is drawn, as a share of its font's size, before it is cut instead.
constexpr double kMinimumTitleScale = 0.5;

} // namespace

SegmentedControl::SegmentedControl(const QStringList &items, QWidget *parent)
    : Control(parent)
    , m_items(items)
    , m_tint(0, 122, 255)
{
    // An empty control starts with no selection (-1).
    m_selected = items.isEmpty() ? -1 : 0;
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    // -1 clears the selection; any other out-of-range index is ignored.
    if (index < -1 || index >= count())
        return;
    m_selected = index;
    // Jumps without animation, so a change made by code never slides.
    moveIndicator(false);
    update();
}

void SegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void SegmentedControl::setHairlineColor(const QColor &color)
{
    m_hairline = color;
    update();
}

void SegmentedControl::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void SegmentedControl::setSlidingIndicator(bool sliding)
{
    m_sliding = sliding;
    // Puts the indicator under the selection at once, whichever mode is now on.
    moveIndicator(false);
    update();
}

void SegmentedControl::setFontSize(int pixelSize)
{
    m_fontSize = pixelSize;
    update();
}

QRectF SegmentedControl::segmentRect(int index) const
{
    if (count() == 0)
        return {};
    // Fractional widths make the segments tile the control exactly: 100 pixels in 3 gives 33.33
    // each, the last ending at 100.
    const double width = double(this->width()) / count();
    return {index * width, 0, width, double(height())};
}

QFont SegmentedControl::titleFont() const
{
    QFont font = this->font();
    font.setPixelSize(m_fontSize);
    return font;
}

double SegmentedControl::titleRoom(int index) const
{
    // Never negative, so a segment narrower than both margins gives zero room.
    return std::max(0.0, segmentRect(index).width() - 2 * kTitleMargin);
}

double SegmentedControl::titleScale(int index) const
{
    const double advance = QFontMetricsF(titleFont()).horizontalAdvance(m_items.value(index));
    const double room = titleRoom(index);
    // A fitting title keeps full size; otherwise room/advance, floored at half: room 60 for
    // advance 80 gives 0.75, for advance 200 gives 0.5.
    if (advance <= room)
        return 1;
    return std::max(kMinimumTitleScale, room / advance);
}

QString SegmentedControl::shownTitle(int index) const
{
    // Drawn smaller, the title has more room in full-size units: at half size, twice.
    const double room = titleRoom(index) / titleScale(index);
    // Elides using full-size metrics; the painter's scale shrinks the result when drawn.
    return QFontMetricsF(titleFont()).elidedText(m_items.value(index), Qt::ElideRight, room);
}

void SegmentedControl::drawTitle(QPainter &painter, int index) const
{
    const QRectF segment = segmentRect(index);
    const double scale = titleScale(index);
    painter.save();
    // Scales about the segment's centre so the shrunk title stays centred.
    painter.translate(segment.center());
    painter.scale(scale, scale);
    // The text box is enlarged by 1/scale so that, once scaled, it covers exactly the segment.
    const QSizeF size = segment.size() / scale;
    painter.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), Qt::AlignCenter,
        shownTitle(index));
    painter.restore();
}

int SegmentedControl::segmentAt(double x) const
{
    // x equal to width() counts as outside, the segments being half-open on the right.
    if (count() == 0 || x < 0 || x >= width())
        return -1;
    // The min keeps floating rounding from giving count() for an x just below the right edge.
    return std::min(count() - 1, int(x * count() / width()));
}

void SegmentedControl::moveIndicator(bool animated)
{
    // With no selection the indicator parks at 0; it is only drawn when a segment is selected.
    const double target = m_selected >= 0 ? segmentRect(m_selected).x() : 0;
    if (!animated) {
        m_indicatorX = target;
        return;
    }
    // Starts from the indicator's current x and repaints at each value the animation delivers.
    Animation::animate(kIndicatorSlideSeconds,
        {AnimationChange{this, m_indicatorX, target, [this](const QVariant &value) {
                             m_indicatorX = value.toDouble();
                             update();
                         }}});
}

void SegmentedControl::resizeEvent(QResizeEvent *event)
{
    Control::resizeEvent(event);
    // Segment positions depend on the width, so the indicator is re-seated without animation.
    moveIndicator(false);
}

void SegmentedControl::endTracking(const QPointF &position)
{
    const int index = segmentAt(position.x());
    // A release outside the control's height or width, or on the already selected segment, changes
    // nothing and emits nothing.
    if (index < 0 || index == m_selected || position.y() < 0 || position.y() >= height())
        return;
    m_selected = index;
    // Slides only in sliding mode; otherwise the indicator, not drawn, just jumps.
    moveIndicator(m_sliding);
    update();
    emit valueChanged(index);
}

QColor SegmentedControl::titleColor(int index) const
{
    // Only a filled selection (not sliding mode) gets a title colour other than the tint.
    const bool filled = !m_sliding && index == m_selected;
    if (!filled)
        return m_tint;
    // Only a fully opaque background is used; a translucent or unset one gives black.
    return m_background.isValid() && m_background.alpha() == 255 ? m_background : QColor(Qt::black);
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half-pixel inset puts the 1-pixel hairline on whole pixels instead of straddling two.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_background.isValid())
        painter.fillRect(rect(), m_background);
    const QColor hairline = m_hairline.isValid() ? m_hairline : m_tint;
    if (!m_sliding && m_selected >= 0) {
        QPainterPath selected;
        selected.addRect(segmentRect(m_selected));
        QPainterPath outline;
        outline.addRoundedRect(bounds, 4, 4);
        // The fill is clipped to the rounded outline so the end segments follow the corners.
        painter.fillPath(selected.intersected(outline), m_tint);
    }
    if (m_sliding && m_selected >= 0) {
        const QRectF segment = segmentRect(m_selected);
        painter.fillRect(
            QRectF(m_indicatorX, height() - kIndicatorHeight, segment.width(), kIndicatorHeight),
            m_tint);
    }
    painter.setPen(QPen(hairline, 1));
    painter.setBrush(Qt::NoBrush);
    if (!m_sliding)
        painter.drawRoundedRect(bounds, 4, 4);
    // One divider at each inner boundary: count() − 1 lines.
    for (int i = 1; i < count(); ++i)
        painter.drawLine(QPointF(segmentRect(i).x(), 0), QPointF(segmentRect(i).x(), height()));

    painter.setFont(titleFont());
    for (int i = 0; i < count(); ++i) {
        painter.setPen(titleColor(i));
        drawTitle(painter, i);
    }
}

} // namespace ui

#include "moc_SegmentedControl.cpp"
