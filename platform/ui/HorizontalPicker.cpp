/*
 * Lays the delegate's titles edge to edge in one row, each as wide as its text plus its left and
 * right margin, and scrolls that row by m_offset so an item's centre can sit at the picker's
 * centre. reloadData builds the items; offsetFor, itemRect, itemAt and itemNearestMiddle all
 * derive from the items and the current offset. Press, move and release drag the offset directly,
 * and release calls choose, which slides to an item and tells the delegate. Painting asks
 * shownTitle for each title's visible, possibly elided, text.
 */
#include "platform/ui/HorizontalPicker.h"

#include "platform/ui/Animation.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace ui {

namespace {

// Duration of the slide to a selected item.
constexpr double kSlideSeconds = 0.25;
// A finger that moves less than this between press and release taps rather than drags.
constexpr double kDragThreshold = 6;

} // namespace

HorizontalPicker::HorizontalPicker(QWidget *parent)
    : QWidget(parent)
{
    // Titles start in the widget's font at 15 pixels.
    m_font = font();
    m_font.setPixelSize(15);
}

QString HorizontalPicker::titleForItem(int item) const
{
    // Out-of-range items give an empty title.
    return item >= 0 && item < numberOfItems() ? m_items[item].title : QString();
}

void HorizontalPicker::reloadData()
{
    m_items.clear();
    // Without a delegate the picker has no items.
    const int count = m_delegate ? m_delegate->numberOfItemsInPicker(this) : 0;
    const QFontMetricsF metrics(m_font);
    double left = 0;
    for (int i = 0; i < count; ++i) {
        Item item;
        item.title = m_delegate->pickerTitleForItem(this, i);
        // Each item starts where the previous ended; advances of 40 and 60 with a 20 margin give
        // widths 80 and 100 at lefts 0 and 80.
        item.left = left;
        item.width = metrics.horizontalAdvance(item.title)
            + 2 * m_delegate->pickerMarginForItem(this, i).width();
        left += item.width;
        m_items.push_back(item);
    }
    // A selection past the new end moves to the last item, no selection becomes the first item,
    // and an empty picker ends at -1.
    if (m_selected >= count)
        m_selected = count - 1;
    if (m_selected < 0 && count > 0)
        m_selected = 0;
    // Jumps without animation; -1 gives offset 0.
    m_offset = offsetFor(m_selected);
    update();
}

void HorizontalPicker::selectItem(int item, bool animated)
{
    // Invalid items are ignored and nothing changes.
    if (item < 0 || item >= numberOfItems())
        return;
    m_selected = item;
    // Only choose tells the delegate; selecting from here reports nothing.
    moveTo(offsetFor(item), animated);
}

void HorizontalPicker::setTextColor(const QColor &color)
{
    m_text = color;
    update();
}

void HorizontalPicker::setHighlightedTextColor(const QColor &color)
{
    m_highlighted = color;
    update();
}

void HorizontalPicker::setTitleFont(const QFont &font)
{
    m_font = font;
    // Widths come from font metrics, so the whole row is rebuilt.
    reloadData();
}

double HorizontalPicker::offsetFor(int item) const
{
    if (item < 0 || item >= numberOfItems())
        return 0;
    // An item at left 80, width 100, in a picker 200 wide gives 80 + 50 - 100 = 30, which puts its
    // centre at x 100.
    return m_items[item].left + m_items[item].width / 2 - width() / 2.0;
}

QRectF HorizontalPicker::itemRect(int item) const
{
    if (item < 0 || item >= numberOfItems())
        return {};
    // Subtracting the offset turns row coordinates into the picker's own.
    return {m_items[item].left - m_offset, 0, m_items[item].width, double(height())};
}

int HorizontalPicker::itemAt(double x) const
{
    for (int i = 0; i < numberOfItems(); ++i) {
        const QRectF r = itemRect(i);
        // Half-open, so a boundary point belongs to the item on its right; points outside the row
        // give -1.
        if (x >= r.left() && x < r.right())
            return i;
    }
    return -1;
}

int HorizontalPicker::itemNearestMiddle() const
{
    int nearest = -1;
    double best = 0;
    for (int i = 0; i < numberOfItems(); ++i) {
        const double distance = std::abs(itemRect(i).center().x() - width() / 2.0);
        // On a tie the earlier item is kept.
        if (nearest < 0 || distance < best) {
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

void HorizontalPicker::moveTo(double offset, bool animated)
{
    if (!animated) {
        m_offset = offset;
        update();
        return;
    }
    // Starts from the current offset; the callback writes each step's offset back and repaints.
    Animation::animate(
        kSlideSeconds, {AnimationChange{this, m_offset, offset, [this](const QVariant &value) {
                                            m_offset = value.toDouble();
                                            update();
                                        }}});
}

void HorizontalPicker::choose(int item)
{
    // -1 means a tap outside the row or no items, and chooses nothing.
    if (item < 0)
        return;
    selectItem(item, true);
    // The delegate hears the choice even when the same item is chosen again.
    if (m_delegate)
        m_delegate->pickerDidSelectItem(this, item);
}

void HorizontalPicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Centring depends on the width, so the selection is recentred after a resize.
    m_offset = offsetFor(m_selected);
}

void HorizontalPicker::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_dragging = false;
    m_pressX = event->position().x();
    // Later moves are measured from this press point and offset.
    m_pressOffset = m_offset;
}

void HorizontalPicker::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const double moved = event->position().x() - m_pressX;
    // Below the threshold the row stays still; once past it, m_dragging stays set until the next
    // press, even if the finger comes back.
    if (!m_dragging && std::abs(moved) < kDragThreshold)
        return;
    m_dragging = true;
    // The row cannot be pulled further than to put its first or last item in the middle.
    const double lowest = offsetFor(0);
    const double highest = offsetFor(numberOfItems() - 1);
    // Moving the finger 30 right lowers the offset by 30, so the row follows it; std::max keeps
    // the clamp bounds ordered when there are no items and both ends are 0.
    m_offset = std::clamp(m_pressOffset - moved, lowest, std::max(lowest, highest));
    update();
}

void HorizontalPicker::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    // A drag snaps to whatever item ended nearest the middle; a tap chooses the item under the
    // finger.
    if (m_dragging)
        choose(itemNearestMiddle());
    else
        choose(itemAt(event->position().x()));
}

HorizontalPicker::ShownTitle HorizontalPicker::shownTitle(int item) const
{
    const QRectF whole = itemRect(item);
    // The part of the item inside the picker; empty when the item is wholly off screen.
    const QRectF inside = whole.intersected(QRectF(rect()));
    if (inside.isEmpty())
        return {};
    const QFontMetricsF metrics(m_font);
    const QString &title = m_items[item].title;
    const double advance = metrics.horizontalAdvance(title);
    // The title is centred in its item, with equal space on both sides.
    const double margin = (whole.width() - advance) / 2;
    QRectF text(whole.left() + margin, whole.top(), advance, whole.height());
    // A title wholly inside is drawn centred in its own width.
    if (text.left() >= inside.left() && text.right() <= inside.right())
        return {title, text, Qt::AlignCenter};
    // Cut by an edge: the part inside, ending in an ellipsis towards that edge.
    const bool cutAtRight = text.right() > inside.right();
    // When both ends overflow, the right edge is the one treated as the cut; text from x -10 to 50
    // cut at left 0 gets a box from 0 to 50, elided at the left and right-aligned so its visible
    // end stays put.
    text = cutAtRight
        ? QRectF(text.left(), text.top(), inside.right() - text.left(), text.height())
        : QRectF(inside.left(), text.top(), text.right() - inside.left(), text.height());
    // The visible part may lie wholly in the item's margin, leaving no room for text.
    if (text.width() <= 0)
        return {};
    return {metrics.elidedText(title, cutAtRight ? Qt::ElideRight : Qt::ElideLeft, text.width()),
        text, Qt::AlignVCenter | (cutAtRight ? Qt::AlignLeft : Qt::AlignRight)};
}

void HorizontalPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    for (int i = 0; i < numberOfItems(); ++i) {
        const ShownTitle shown = shownTitle(i);
        if (shown.text.isEmpty())
            continue;
        // The selected item uses the highlighted colour whether or not it is centred.
        painter.setPen(i == m_selected ? m_highlighted : m_text);
        painter.drawText(shown.box, shown.alignment, shown.text);
    }
}

} // namespace ui

#include "moc_HorizontalPicker.cpp"
