/*
 * Lays items out in a single line along the scroll direction and keeps widgets only for items
 * overlapping the visible area. reloadData recycles every cell and recounts the items.
 * setNeedsLayout posts one LayoutRequest, which event() turns into updateVisibleCells; that also
 * runs on scrolling and resizing. Cells with a reuse identifier return to a pool per identifier
 * for dequeueReusableCell, and the others are deleted later.
 */
#include "platform/ui/CollectionView.h"

#include <QCoreApplication>
#include <QEvent>
#include <cmath>

namespace ui {

QRectF FlowLayout::frameOfItem(int index) const
{
    const bool horizontal = scrollDirection == Direction::Horizontal;
    // Each item takes its size plus the line spacing along the scroll direction; e.g. 100-wide
    // items with spacing 10 and left inset 20 put item 3 at x = 20 + 3 x 110 = 350.
    const double step = (horizontal ? itemSize.width() : itemSize.height()) + minimumLineSpacing;
    return horizontal ? QRectF(sectionInset.left() + index * step, sectionInset.top(),
               itemSize.width(), itemSize.height())
                      : QRectF(sectionInset.left(), sectionInset.top() + index * step,
                          itemSize.width(), itemSize.height());
}

QSizeF FlowLayout::contentSize(int count) const
{
    if (count <= 0)
        return {
            sectionInset.left() + sectionInset.right(), sectionInset.top() + sectionInset.bottom()};
    const QRectF last = frameOfItem(count - 1);
    // The content ends at the last item's far edges plus the right and bottom insets.
    return {last.right() + sectionInset.right(), last.bottom() + sectionInset.bottom()};
}

CollectionView::CollectionView(QWidget *parent)
    : ScrollView(parent)
{
    connect(this, &ScrollView::didScroll, this, &CollectionView::updateVisibleCells);
}

void CollectionView::setDataSource(
    std::function<int()> numberOfItems, std::function<QWidget *(CollectionView *, int)> cellForItem)
{
    m_numberOfItems = std::move(numberOfItems);
    m_cellForItem = std::move(cellForItem);
}

void CollectionView::setCollectionViewLayout(const FlowLayout &layout)
{
    m_layout = layout;
    reloadData();
}

QWidget *CollectionView::dequeueReusableCell(const QString &identifier)
{
    // operator[] creates an empty pool for an unknown identifier, so the caller gets null and
    // builds a new cell.
    QList<QWidget *> &pool = m_pool[identifier];
    return pool.isEmpty() ? nullptr : pool.takeLast();
}

void CollectionView::setReuseIdentifier(QWidget *cell, const QString &identifier)
{
    m_identifiers.insert(cell, identifier);
}

int CollectionView::indexOfCell(const QWidget *cell) const
{
    // A linear search over the visible cells only; a pooled cell, or one never shown, gives -1.
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return -1;
}

void CollectionView::reloadData()
{
    // Every cell goes back to the pool, so each item on screen is asked for again.
    for (QWidget *cell : std::as_const(m_cells)) {
        cell->hide();
        if (m_identifiers.contains(cell))
            m_pool[m_identifiers.value(cell)].append(cell);
        else
            cell->deleteLater();
    }
    m_cells.clear();
    m_count = m_numberOfItems ? std::max(0, m_numberOfItems()) : 0;
    setContentSize(m_layout.contentSize(m_count));
    setNeedsLayout();
}

void CollectionView::setNeedsLayout()
{
    // Several requests made before the event loop runs collapse into one posted event.
    if (m_needsLayout)
        return;
    m_needsLayout = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void CollectionView::layoutIfNeeded()
{
    if (m_needsLayout)
        updateVisibleCells();
}

bool CollectionView::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        layoutIfNeeded();
    return ScrollView::event(event);
}

void CollectionView::updateVisibleCells()
{
    m_needsLayout = false;
    const QRectF screen(contentOffset(), QSizeF(size()));
    // Off-screen cells, and cells past a smaller item count, are pooled before new cells are asked
    // for, so their widgets can be dequeued again in this same pass.
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        if (it.key() < m_count && m_layout.frameOfItem(it.key()).intersects(screen)) {
            ++it;
            continue;
        }
        QWidget *cell = it.value();
        cell->hide();
        if (m_identifiers.contains(cell))
            m_pool[m_identifiers.value(cell)].append(cell);
        else
            cell->deleteLater();
        it = m_cells.erase(it);
    }
    if (!m_cellForItem)
        return;
    for (int index = 0; index < m_count; ++index) {
        const QRectF frame = m_layout.frameOfItem(index);
        // Items that already hold a cell keep it, so the data source is asked only for newly
        // visible ones.
        if (!frame.intersects(screen) || m_cells.contains(index))
            continue;
        QWidget *cell = m_cellForItem(this, index);
        if (!cell)
            continue;
        cell->setParent(contentView());
        cell->setGeometry(frame.toRect());
        cell->show();
        m_cells.insert(index, cell);
    }
}

void CollectionView::scrollToItem(int index, bool animated)
{
    if (index < 0 || index >= m_count)
        return;
    const QRectF frame = m_layout.frameOfItem(index);
    QPointF offset = contentOffset();
    const QPointF maximum = maximumContentOffset();
    // Scrolls just enough on each axis to bring the item fully into view, then clamps to the
    // scrollable range; e.g. width 320 and an item's right edge at 450, from offset 0, give offset
    // 130.
    if (frame.left() < offset.x())
        offset.setX(frame.left());
    else if (frame.right() > offset.x() + width())
        offset.setX(frame.right() - width());
    if (frame.top() < offset.y())
        offset.setY(frame.top());
    else if (frame.bottom() > offset.y() + height())
        offset.setY(frame.bottom() - height());
    offset = QPointF(
        std::clamp(offset.x(), 0.0, maximum.x()), std::clamp(offset.y(), 0.0, maximum.y()));
    if (offset != contentOffset())
        setContentOffset(offset, animated);
}

void CollectionView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    // A new size changes which items are visible, so cells are updated at once rather than through
    // a posted layout.
    updateVisibleCells();
}

} // namespace ui

#include "moc_CollectionView.cpp"
