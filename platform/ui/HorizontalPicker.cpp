#include "platform/ui/HorizontalPicker.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {

// A finger that moves less than this is still tapping.
constexpr int kTapSlop = 8;

} // namespace

HorizontalPicker::HorizontalPicker(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void HorizontalPicker::setItems(const QStringList &titles)
{
    m_titles = titles;
    selectItem(m_selected);
}

void HorizontalPicker::setItemMargin(QSize margin)
{
    m_margin = margin;
    selectItem(m_selected);
}

void HorizontalPicker::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void HorizontalPicker::setHighlightedTextColor(const QColor &color)
{
    m_highlightColor = color;
    update();
}

void HorizontalPicker::selectItem(int index)
{
    m_selected = m_titles.isEmpty() ? 0 : qBound(0, index, int(m_titles.size()) - 1);
    m_offset = centringOffset(m_selected);
    update();
}

QRect HorizontalPicker::itemRect(int index) const
{
    return QRect(itemStart(index) - m_offset, 0, itemWidth(index), height());
}

QSize HorizontalPicker::sizeHint() const
{
    return QSize(200, fontMetrics().height() + 2 * m_margin.height());
}

int HorizontalPicker::itemWidth(int index) const
{
    return fontMetrics().horizontalAdvance(m_titles.value(index)) + 2 * m_margin.width();
}

int HorizontalPicker::itemStart(int index) const
{
    int x = 0;
    for (int i = 0; i < index && i < m_titles.size(); ++i)
        x += itemWidth(i);
    return x;
}

int HorizontalPicker::centringOffset(int index) const
{
    return itemStart(index) + itemWidth(index) / 2 - width() / 2;
}

int HorizontalPicker::itemAtRowX(int rowX) const
{
    for (int i = 0; i < m_titles.size(); ++i)
        if (rowX < itemStart(i) + itemWidth(i))
            return i;
    return int(m_titles.size()) - 1;
}

void HorizontalPicker::choose(int index)
{
    selectItem(index);
    emit didSelectItem(m_selected);
}

void HorizontalPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < m_titles.size(); ++i) {
        const QRect box = itemRect(i);
        if (box.right() < 0 || box.left() > width())
            continue;
        painter.setPen(i == m_selected ? m_highlightColor : m_textColor);
        painter.drawText(box, Qt::AlignCenter, m_titles[i]);
    }
}

void HorizontalPicker::resizeEvent(QResizeEvent *)
{
    m_offset = centringOffset(m_selected);
}

void HorizontalPicker::mousePressEvent(QMouseEvent *event)
{
    m_pressX = event->position().toPoint().x();
    m_pressOffset = m_offset;
    m_dragging = false;
}

void HorizontalPicker::mouseMoveEvent(QMouseEvent *event)
{
    const int moved = event->position().toPoint().x() - m_pressX;
    if (!m_dragging && qAbs(moved) < kTapSlop)
        return;
    m_dragging = true;
    const int last = int(m_titles.size()) - 1;
    m_offset = qBound(centringOffset(0), m_pressOffset - moved, centringOffset(qMax(0, last)));
    update();
}

void HorizontalPicker::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_titles.isEmpty())
        return;
    if (m_dragging)
        choose(itemAtRowX(m_offset + width() / 2));
    else
        choose(itemAtRowX(event->position().toPoint().x() + m_offset));
}

} // namespace ui
