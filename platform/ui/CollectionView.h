#pragma once

#include "platform/ui/ScrollView.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <functional>

namespace ui {

// How a collection view places its items: one row (or column) of equal items.
struct FlowLayout {
    enum class Direction { Horizontal, Vertical };
    QSizeF itemSize{50, 50};
    Direction scrollDirection = Direction::Vertical;
    double minimumLineSpacing = 10;
    QMarginsF sectionInset;

    QRectF frameOfItem(int index) const;
    QSizeF contentSize(int count) const;
};

// A scroll view over a row of items in one section that holds cells only for the items on
// screen. A cell is asked for (cellForItem) each time its item comes on screen; cells that
// leave the screen go into a reuse pool by their identifier. After a reload the cells are made
// at the next layout pass (when events are processed next, or by layoutIfNeeded), so code
// that runs right after a reload finds none yet. Main thread only.
class CollectionView : public ScrollView {
    Q_OBJECT
public:
    explicit CollectionView(QWidget *parent = nullptr);

    // Answers the number of items and makes the cell of one item (usually a dequeued one).
    void setDataSource(std::function<int()> numberOfItems,
        std::function<QWidget *(CollectionView *, int index)> cellForItem);
    const FlowLayout &collectionViewLayout() const { return m_layout; }
    // Lays the items out again with the new layout.
    void setCollectionViewLayout(const FlowLayout &layout);

    // A pooled cell of that identifier, or null when the pool has none.
    QWidget *dequeueReusableCell(const QString &identifier);
    // Marks a cell as one of `identifier`, so that it is pooled when it leaves the screen.
    void setReuseIdentifier(QWidget *cell, const QString &identifier);

    void reloadData();
    // Makes the cells of a pending reload now.
    void layoutIfNeeded();
    int numberOfItems() const { return m_count; }
    // The cell on screen for the item, or null.
    QWidget *cellForItem(int index) const { return m_cells.value(index); }
    QList<QWidget *> visibleCells() const { return m_cells.values(); }
    // The item whose cell this is, or -1.
    int indexOfCell(const QWidget *cell) const;
    // Scrolls the least needed to show the item whole.
    void scrollToItem(int index, bool animated);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void updateVisibleCells();
    void setNeedsLayout();

    FlowLayout m_layout;
    std::function<int()> m_numberOfItems;
    std::function<QWidget *(CollectionView *, int)> m_cellForItem;
    int m_count = 0;
    bool m_needsLayout = false;
    QMap<int, QWidget *> m_cells;
    QHash<QWidget *, QString> m_identifiers;
    QHash<QString, QList<QWidget *>> m_pool;
};

} // namespace ui
