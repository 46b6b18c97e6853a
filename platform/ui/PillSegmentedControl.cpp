#include "platform/ui/PillSegmentedControl.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

PillSegmentedControl::PillSegmentedControl(const QStringList &items, QWidget *parent)
    : SegmentedControl(items, parent)
{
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

void PillSegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double half = m_borderWidth / 2;
    const QRectF outline = QRectF(rect()).adjusted(half, half, -half, -half);
    const double radius = outline.height() / 2;
    const int selected = selectedSegmentIndex();
    if (selected >= 0) {
        const double edge = m_borderWidth + m_inset;
        const QRectF indicator
            = segmentRect(selected).adjusted(edge, edge, -edge, -edge).intersected(outline);
        QPainterPath pill;
        pill.addRoundedRect(indicator, indicator.height() / 2, indicator.height() / 2);
        painter.fillPath(pill, m_indicator);
    }
    if (m_borderWidth > 0) {
        painter.setPen(QPen(m_border, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(outline, radius, radius);
    }
    painter.setFont(font());
    for (int i = 0; i < count(); ++i) {
        painter.setPen(i == selected ? m_selectedTitle : m_title);
        painter.drawText(segmentRect(i), Qt::AlignCenter, titleAt(i));
    }
}

} // namespace ui
