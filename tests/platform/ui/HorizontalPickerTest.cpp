#include "platform/ui/HorizontalPicker.h"
#include "tests/UserInput.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// Three ratio-like items, as the camera screen shows them; keeps every report.
class Items : public ui::HorizontalPickerDelegate {
public:
    int numberOfItemsInPicker(ui::HorizontalPicker *) override { return 3; }
    QString pickerTitleForItem(ui::HorizontalPicker *, int item) override
    {
        return QStringList{"WIDE SCREEN", "SQUARE", "NORMAL"}.value(item);
    }
    QSizeF pickerMarginForItem(ui::HorizontalPicker *, int) override { return {30, 5}; }
    void pickerDidSelectItem(ui::HorizontalPicker *, int item) override { reported << item; }
    QList<int> reported;
};

class HorizontalPickerTest : public ::testing::Test {
protected:
    HorizontalPickerTest()
    {
        window.resize(320, 80);
        picker = new ui::HorizontalPicker(&window);
        picker->setGeometry(0, 20, 320, 30);
        picker->setDelegate(&items);
        picker->reloadData();
        picker->selectItem(1, false);
        window.show();
    }
    double middleOf(int item) const { return picker->itemRect(item).center().x(); }
    QPoint pointOn(int item) const { return QPoint(int(middleOf(item)), 15); }

    QWidget window;
    ui::HorizontalPicker *picker = nullptr;
    Items items;
};

} // namespace

TEST_F(HorizontalPickerTest, SelectingFromCodeCentresTheItemWithoutAReport)
{
    EXPECT_EQ(picker->numberOfItems(), 3);
    EXPECT_EQ(picker->selectedItem(), 1);
    EXPECT_NEAR(middleOf(1), 160, 0.5);
    // Each item is its title plus the margin on both sides.
    EXPECT_GT(picker->itemRect(0).width(), 60);
    EXPECT_LT(picker->itemRect(0).right(), picker->itemRect(1).left() + 0.5);
    // An item that does not exist leaves the selection where it was.
    for (const int missing : {-3, 3, 99}) {
        picker->selectItem(missing, false);
        EXPECT_EQ(picker->selectedItem(), 1) << missing;
        EXPECT_NEAR(middleOf(1), 160, 0.5) << missing;
    }
    EXPECT_TRUE(items.reported.isEmpty());
}

TEST_F(HorizontalPickerTest, ATapOnAnItemSelectsItCentresItAndReportsIt)
{
    ASSERT_TRUE(userinput::tap(picker, pointOn(0)));
    EXPECT_EQ(items.reported, QList<int>{0});
    EXPECT_EQ(picker->selectedItem(), 0);
    EXPECT_NEAR(middleOf(0), 160, 0.5);
    ASSERT_TRUE(userinput::tap(picker, pointOn(1)));
    EXPECT_EQ(items.reported, (QList<int>{0, 1}));
    EXPECT_NEAR(middleOf(1), 160, 0.5);
}

TEST_F(HorizontalPickerTest, ADragSelectsTheItemLeftNearestTheMiddle)
{
    // Pull the row left by the distance between the middles of items 1 and 2.
    const int distance = int(middleOf(2) - middleOf(1));
    ASSERT_TRUE(userinput::drag(picker, QPoint(200, 15), QPoint(200 - distance, 15)));
    EXPECT_EQ(items.reported, QList<int>{2});
    EXPECT_NEAR(middleOf(2), 160, 0.5);

    // Pulled far past the first item, the row stops with it in the middle.
    ASSERT_TRUE(userinput::drag(picker, QPoint(10, 15), QPoint(310, 15)));
    EXPECT_EQ(items.reported, (QList<int>{2, 0}));
    EXPECT_EQ(picker->selectedItem(), 0);

    // And far past the last item, with it.
    ASSERT_TRUE(userinput::drag(picker, QPoint(310, 15), QPoint(-2000, 15)));
    EXPECT_EQ(items.reported, (QList<int>{2, 0, 2}));
    EXPECT_NEAR(middleOf(2), 160, 0.5);
}

TEST_F(HorizontalPickerTest, ADisabledPickerAndATapBesideTheItemsChangeNothing)
{
    // With the last item in the middle, the row right of it is empty.
    picker->selectItem(2, false);
    ASSERT_GT(319, picker->itemRect(2).right() + 2);
    ASSERT_TRUE(userinput::tap(picker, QPoint(319, 15)));
    EXPECT_TRUE(items.reported.isEmpty());
    picker->setEnabled(false);
    userinput::tapWindow(&window, picker->mapTo(&window, pointOn(0)));
    EXPECT_TRUE(items.reported.isEmpty());
    EXPECT_EQ(picker->selectedItem(), 2);
}
