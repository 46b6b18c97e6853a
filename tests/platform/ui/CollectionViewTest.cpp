/*
 * Tests CollectionView with a horizontal flow layout. The fixture's data source logs each index it
 * is asked for and counts the labels it has to create, so tests can tell which items got cells and
 * whether cells were reused. The constructor's layout pass has already asked for items 0 to 3.
 */
#include "platform/ui/CollectionView.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// A 100-point-wide strip over 20 items of 30 x 40 points.
class CollectionViewTest : public ::testing::Test {
protected:
    CollectionViewTest()
    {
        view.resize(100, 40);
        FlowLayout layout;
        layout.itemSize = QSizeF(30, 40);
        layout.scrollDirection = FlowLayout::Direction::Horizontal;
        layout.minimumLineSpacing = 0;
        // The first callback gives the item count. The second is asked for one cell per index, and
        // it must tag any new cell with the reuse identifier so the view can hand it back later
        // through dequeueReusableCell.
        view.setDataSource([] { return 20; },
            [this](CollectionView *collection, int index) {
                asked << index;
                auto *cell = static_cast<QLabel *>(collection->dequeueReusableCell("cell"));
                // A null from the reuse queue means there is no spare cell, so a label is made and
                // tagged. The made counter counts only these new labels.
                if (!cell) {
                    cell = new QLabel;
                    collection->setReuseIdentifier(cell, "cell");
                    ++made;
                }
                cell->setText(QString::number(index));
                return cell;
            });
        view.setCollectionViewLayout(layout);
        view.layoutIfNeeded();
    }

    CollectionView view;
    QList<int> asked;
    int made = 0;
};

} // namespace

TEST_F(CollectionViewTest, CellsAreMadeAtTheLayoutPassAfterAReload)
{
    asked.clear();
    // The reload is deferred: visible cells are dropped at once, and the data source is asked
    // again only when queued events run the next layout pass.
    view.reloadData();
    EXPECT_TRUE(view.visibleCells().isEmpty());
    EXPECT_TRUE(asked.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, (QList<int>{0, 1, 2, 3}));
}

TEST_F(CollectionViewTest, HoldsCellsOnlyForItemsOnScreen)
{
    // 20 items of 30 points give 600. Item 3 spans 90 to 120, so only 10 of its points lie inside
    // the 100-point width, yet it still has a cell. Item 4 starts at 120 and gets none.
    EXPECT_EQ(view.contentSize(), QSizeF(600, 40));
    EXPECT_EQ(asked, (QList<int>{0, 1, 2, 3}));
    ASSERT_NE(view.cellForItem(3), nullptr);
    EXPECT_EQ(view.cellForItem(3)->geometry(), QRect(90, 0, 30, 40));
    EXPECT_EQ(view.cellForItem(4), nullptr);
    EXPECT_EQ(view.indexOfCell(view.cellForItem(2)), 2);
}

TEST_F(CollectionViewTest, CellsLeavingTheScreenAreReused)
{
    asked.clear();
    // Offset 300 shows 300 to 400, which holds items 10 (at 300) to 13 (at 390). The four cells
    // that left the screen are reused, so made stays at 4.
    view.setContentOffset(QPointF(300, 0));
    EXPECT_EQ(asked, (QList<int>{10, 11, 12, 13}));
    EXPECT_EQ(made, 4);
    EXPECT_EQ(view.visibleCells().size(), 4);
    EXPECT_EQ(static_cast<QLabel *>(view.cellForItem(10))->text(), QStringLiteral("10"));
    // Coming back asks for the first items again.
    asked.clear();
    view.setContentOffset(QPointF(0, 0));
    EXPECT_EQ(asked, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(made, 4);
}

TEST_F(CollectionViewTest, ScrollToItemMovesTheLeastNeeded)
{
    // Item 5 spans 150 to 180, right of the view, so the offset only brings in its right edge: 180
    // - 100 = 80. Item 1 (30 to 60) is then left of the view, so its left edge sets the offset:
    // 30. Item 19 gives 600 - 100 = 500. Index 25 does not exist and leaves the offset as it is.
    view.scrollToItem(5, false);
    EXPECT_EQ(view.contentOffset(), QPointF(180 - 100, 0));
    view.scrollToItem(1, false);
    EXPECT_EQ(view.contentOffset(), QPointF(30, 0));
    view.scrollToItem(19, false);
    EXPECT_EQ(view.contentOffset(), QPointF(500, 0));
    view.scrollToItem(25, false);
    EXPECT_EQ(view.contentOffset(), QPointF(500, 0));
}
