/*
 * Builds tables from a four-callback data source and checks grouped layout, tap selection, buttons
 * inside rows, drag scrolling and cell reuse. It then checks a static table controller that
 * describes its rows through per-section callbacks. TableWindow answers with the section count,
 * rows per section, cells dequeued by reuse identifier, and section titles. It counts in made each
 * cell it had to construct.
 */
#include "platform/ui/TableView.h"
#include "platform/ui/Button.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/StaticTableViewController.h"
#include "platform/ui/TableViewCell.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// A window showing one table of `rows` rows per section under the given titles.
class TableWindow {
public:
    TableWindow(TableView::Style style, QStringList titles, int rows)
        : m_titles(std::move(titles))
        , m_rows(rows)
    {
        table = new TableView(style, &window);
        table->setGeometry(window.rect());
        table->setRowHeight(50);
        table->setDataSource({
            [this] { return int(m_titles.size()); },
            [this](int) { return m_rows; },
            [this](TableView *view, const IndexPath &path) {
                // A reused cell keeps its old text, so the text is set on every call, while made
                // counts only newly built cells.
                TableViewCell *cell = view->dequeueReusableCell("row");
                if (!cell) {
                    cell = new TableViewCell("row");
                    ++made;
                }
                cell->textLabel()->setText(QStringLiteral("%1.%2").arg(path.section).arg(path.row));
                return cell;
            },
            [this](int section) { return m_titles.value(section); },
        });
        table->reloadData();
        window.show();
    }

    PhoneWindow window;
    TableView *table = nullptr;
    int made = 0;

private:
    QStringList m_titles;
    int m_rows;
};

} // namespace

TEST(TableView, GroupedSectionsStandApartUnderTheirTitles)
{
    TableWindow shown(TableView::Style::Grouped, {"Output Quality", "Share"}, 3);
    TableView *table = shown.table;
    ASSERT_EQ(table->numberOfSections(), 2);
    // Grouped section titles are shown in upper case.
    EXPECT_EQ(table->headerView(0)->text(), QStringLiteral("OUTPUT QUALITY"));
    const QRect first = table->rectForRow({0, 0});
    // Rows are 50 high and as wide as the 375-point window. The first row starts at 35, below the
    // first title's gap, so row 2 starts at 35 + 2 x 50 = 135.
    EXPECT_EQ(first, QRect(0, 35, 375, 50));
    EXPECT_EQ(table->rectForRow({0, 2}).top(), first.top() + 100);
    // The second section starts after a gap that holds its title.
    EXPECT_EQ(table->rectForRow({1, 0}).top(), table->rectForRow({0, 2}).bottom() + 1 + 35);
    // Row 2 of section 0 spans 135..184, so section 1 begins at 185 + 35 = 220, and its header
    // ends right where that row starts.
    EXPECT_EQ(table->headerView(1)->geometry().bottom() + 1, table->rectForRow({1, 0}).top());
    EXPECT_EQ(table->cellForRow({1, 2})->textLabel()->text(), QStringLiteral("1.2"));
    EXPECT_EQ(table->cellForRow({1, 2})->geometry(), table->rectForRow({1, 2}));
    // A path past the last section or the last row gives no cell.
    EXPECT_EQ(table->cellForRow({2, 0}), nullptr);
    EXPECT_EQ(table->cellForRow({0, 3}), nullptr);
}

TEST(TableView, ATapSelectsTheRowUnderTheFinger)
{
    // A plain table with one untitled section.
    TableWindow shown(TableView::Style::Plain, {QString()}, 4);
    std::vector<IndexPath> selected;
    QObject::connect(shown.table, &TableView::didSelectRow,
        [&](const IndexPath &path) { selected.push_back(path); });
    ASSERT_TRUE(userinput::tap(shown.table->cellForRow({0, 2})));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], (IndexPath{0, 2}));
    EXPECT_TRUE(shown.table->cellForRow({0, 2})->isSelected());
    EXPECT_EQ(shown.table->indexPathForSelectedRow(), (IndexPath{0, 2}));

    ASSERT_TRUE(userinput::tap(shown.table->cellForRow({0, 0})));
    // Tapping row 0 moves the selection away from row 2, so at most one row is selected.
    // deselectRow then clears both the cell and indexPathForSelectedRow.
    EXPECT_FALSE(shown.table->cellForRow({0, 2})->isSelected());
    shown.table->deselectRow({0, 0}, true);
    EXPECT_FALSE(shown.table->cellForRow({0, 0})->isSelected());
    EXPECT_FALSE(shown.table->indexPathForSelectedRow().has_value());
}

TEST(TableView, AButtonInARowTakesItsOwnTap)
{
    TableWindow shown(TableView::Style::Plain, {QString()}, 2);
    TableViewCell *cell = shown.table->cellForRow({0, 1});
    auto *button = new Button(cell);
    button->setGeometry(300, 10, 60, 30);
    button->show();
    int clicks = 0;
    QObject::connect(button, &Button::clicked, [&] { ++clicks; });
    int selections = 0;
    QObject::connect(shown.table, &TableView::didSelectRow, [&] { ++selections; });
    // The button covers x 300..359 of row 1, so the tap lands inside the cell, yet only the button
    // reacts and the table selects nothing.
    ASSERT_TRUE(userinput::tap(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(selections, 0);
}

TEST(TableView, ADragScrollsAndSelectsNothing)
{
    TableWindow shown(TableView::Style::Plain, {QString()}, 40);
    int selections = 0;
    QObject::connect(shown.table, &TableView::didSelectRow, [&] { ++selections; });
    TableViewCell *cell = shown.table->cellForRow({0, 5});
    // The finger goes down on row 5 and moves 200 points up. Since the touch became a scroll, the
    // row must end neither selected nor highlighted.
    ASSERT_TRUE(userinput::drag(cell, QPoint(100, 25), QPoint(100, -175)));
    EXPECT_GT(shown.table->contentOffset().y(), 150);
    EXPECT_EQ(selections, 0);
    EXPECT_FALSE(cell->isSelected());
    EXPECT_FALSE(cell->isHighlighted());
}

TEST(TableView, AReloadServesRowsFromCellsItMadeBefore)
{
    TableWindow shown(TableView::Style::Plain, {QString()}, 5);
    // Five 50-point rows need five cells. The reload dequeues those same five cells, builds none,
    // and fills row 4's text again.
    EXPECT_EQ(shown.made, 5);
    const QList<TableViewCell *> before = shown.table->visibleCells();
    shown.table->reloadData();
    EXPECT_EQ(shown.made, 5);
    EXPECT_EQ(shown.table->visibleCells().size(), 5);
    for (TableViewCell *cell : shown.table->visibleCells())
        EXPECT_TRUE(before.contains(cell));
    EXPECT_EQ(shown.table->cellForRow({0, 4})->textLabel()->text(), QStringLiteral("0.4"));
}

TEST(StaticTableViewController, RowsAreDescribedOnceAndActOnATap)
{
    auto *controller = new StaticTableViewController(TableView::Style::Grouped);
    std::vector<IndexPath> chosen;
    bool selectedWhileActing = true;
    // Each section callback receives its index in order. The first section describes two checkmark
    // rows whose action records the tapped path and whether the cell was still selected.
    controller->addSection([&](StaticTableViewController::Section &section, int index) {
        EXPECT_EQ(index, 0);
        section.setTitle("First");
        for (const char *text : {"one", "two"}) {
            section.addCell(
                [text](TableViewCell *cell, const IndexPath &) {
                    cell->textLabel()->setText(text);
                    cell->setAccessoryType(TableViewCell::AccessoryType::Checkmark);
                },
                [&](TableViewCell *cell, const IndexPath &path) {
                    selectedWhileActing = cell->isSelected();
                    chosen.push_back(path);
                });
        }
    });
    controller->addSection([](StaticTableViewController::Section &section, int index) {
        EXPECT_EQ(index, 1);
        section.addCell(
            [](TableViewCell *cell, const IndexPath &) { cell->textLabel()->setText("lone"); });
    });
    PhoneWindow window;
    window.setRootViewController(controller);
    window.show();
    TableView *table = controller->tableView();
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->cellForRow({0, 1})->textLabel()->text(), QStringLiteral("two"));
    EXPECT_EQ(table->cellForRow({0, 1})->accessoryType(), TableViewCell::AccessoryType::Checkmark);
    // The second section sets no title, so it gets no header view.
    EXPECT_EQ(table->headerView(1), nullptr);

    ASSERT_TRUE(userinput::tap(table->cellForRow({0, 1})));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], (IndexPath{0, 1}));
    // The cell is already deselected by the time its action runs.
    EXPECT_FALSE(selectedWhileActing);
    // A row without an action is only deselected.
    ASSERT_TRUE(userinput::tap(table->cellForRow({1, 0})));
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_FALSE(table->cellForRow({1, 0})->isSelected());
}
