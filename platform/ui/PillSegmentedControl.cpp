/*
 * Paints a SegmentedControl as a pill. A rounded indicator sits under the selected segment and
 * follows indicatorX while it slides, an optional rounded border is drawn over it, and each title
 * is drawn in the normal or selected color. Every setter stores its value and calls update.
 */
#include "platform/ui/PillSegmentedControl.h"

#include "platform/ui/Border.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

PillSegmentedControl::PillSegmentedControl(const QStringList &items, QWidget *parent)
    : SegmentedControl(items, parent)
{
    // With the sliding indicator on, indicatorX gives the indicator's current position, which can
    // lie between segments.
    setSlidingIndicator(true);
}

void PillSegmentedControl::setIndicatorColor(const QColor &color)
{
    m_indicator = color;
    update();
}

void PillSegmentedControl::setTitleColors(const QColor &normal, const QColor &selected)
{
    m_title = normal;
    m_selectedTitle = selected;
    update();
}

void PillSegmentedControl::setBorder(double width, const QColor &color)
{
    m_borderWidth = width;
    m_border = color;
    update();
}

void PillSegmentedControl::setIndicatorInset(double inset)
{
    m_inset = inset;
    update();
}

QRectF PillSegmentedControl::outline() const
{
    const double half = m_borderWidth / 2;
    // Inset by half the border width so a stroke centered on the outline stays inside the widget:
    // a width of 2 gives 1 pixel on each side.
    return QRectF(rect()).adjusted(half, half, -half, -half);
}

QFont PillSegmentedControl::titleFont() const
{
    return font();
}

QRectF PillSegmentedControl::indicatorRect() const
{
    const int selected = selectedSegmentIndex();
    // With no selection the rect is empty, and paintEvent skips the pill.
    if (selected < 0)
        return {};
    const double edge = m_borderWidth + m_inset;
    QRectF segment = segmentRect(selected);
    segment.moveLeft(indicatorX());
    // For example, a border of 1 and an inset of 2 turn a segment of 0,0,100x30 into 3,3,94x24,
    // which is then clipped to the outline.
    return segment.adjusted(edge, edge, -edge, -edge).intersected(outline());
}

void PillSegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF indicator = indicatorRect();
    if (!indicator.isEmpty()) {
        QPainterPath pill;
        // A radius of half the height gives fully round ends.
        pill.addRoundedRect(indicator, indicator.height() / 2, indicator.height() / 2);
        painter.fillPath(pill, m_indicator);
    }
    const int selected = selectedSegmentIndex();
    // Drawn after the pill so the border sits on top of it, with the same half-height rounding.
    if (m_borderWidth > 0)
        drawBorder(painter, QRectF(rect()), height() / 2.0, m_borderWidth, m_border);
    painter.setFont(titleFont());
    for (int i = 0; i < count(); ++i) {
        painter.setPen(i == selected ? m_selectedTitle : m_title);
        drawTitle(painter, i);
    }
}

} // namespace ui

#include "moc_PillSegmentedControl.cpp"
