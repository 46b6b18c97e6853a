#include "platform/ui/HorizontalPicker.h"
#include "platform/ui/PhoneWindow.h"
#include "tests/UserInput.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

class PickerScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *root = new ViewController;
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        picker = new HorizontalPicker(root->view());
        picker->setGeometry(0, 100, 300, 36);
        picker->setItemMargin(QSize(30, 5));
        picker->setItems({"Category", "Animals", "Art", "Comedy", "Sports", "Music & Dance"});
        picker->show();
        QObject::connect(picker, &HorizontalPicker::didSelectItem,
            [this](int index) { chosen.push_back(index); });
    }

    // The item drawn at the picker's centre.
    int centred() const
    {
        for (int i = 0; i < picker->itemCount(); ++i)
            if (picker->itemRect(i).contains(picker->width() / 2, picker->height() / 2))
                return i;
        return -1;
    }

    PhoneWindow window;
    HorizontalPicker *picker = nullptr;
    std::vector<int> chosen;
};

TEST_F(PickerScreen, ATapOnAVisibleTitleSelectsAndCentresIt)
{
    EXPECT_EQ(centred(), 0);
    // Each tap on the title right of the centre moves one further along.
    for (int next = 1; next <= 4; ++next) {
        const QRect title = picker->itemRect(next);
        ASSERT_LT(title.left(), picker->width()) << next;
        ASSERT_TRUE(userinput::tap(picker, title.center()));
        EXPECT_EQ(picker->selectedItem(), next);
        EXPECT_EQ(centred(), next);
    }
    EXPECT_EQ(chosen, std::vector<int>({1, 2, 3, 4}));
}

TEST_F(PickerScreen, ADragSelectsTheTitleThatStopsAtTheCentre)
{
    const int y = picker->height() / 2;
    // Far to the left: the row stops at its last title.
    ASSERT_TRUE(userinput::drag(picker, QPoint(280, y), QPoint(-2000, y)));
    EXPECT_EQ(picker->selectedItem(), 5);
    EXPECT_EQ(centred(), 5);
    // Back by about one title.
    const int step = picker->itemRect(5).center().x() - picker->itemRect(4).center().x();
    ASSERT_TRUE(userinput::drag(picker, QPoint(100, y), QPoint(100 + step, y)));
    EXPECT_EQ(picker->selectedItem(), 4);
    EXPECT_EQ(chosen, std::vector<int>({5, 4}));
}

TEST_F(PickerScreen, SelectingInCodeClampsAndEmitsNothing)
{
    picker->selectItem(99);
    EXPECT_EQ(picker->selectedItem(), 5);
    picker->selectItem(-3);
    EXPECT_EQ(picker->selectedItem(), 0);
    EXPECT_TRUE(chosen.empty());
}

} // namespace
