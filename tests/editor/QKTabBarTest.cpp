/*
 * Tests the scrolling item bar and its buttons, with a fake device set to a fixed screen width.
 * RecordingDelegate records each click report as a tag and an index. makeBar builds bars the way
 * the main screen does. The tests check how items are laid out: margins spread on wide screens, at
 * most 200 entries, clipped titles. They also check clicks, code selection and skipped tags, and
 * scrolling near the edges. The last two tests cover QKButtonItem alone: toggling without a
 * delegate, and how each display type draws the selection.
 */
#include "editor/QKTabBar.h"
#include "editor/MyCell2.h"
#include "editor/QKBarDelegate.h"
#include "editor/QKButtonItem.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"

#include <QLabel>
#include <cstring>
#include <gtest/gtest.h>

#include "tests/TestSupport.h"
#include "tests/UserInput.h"

namespace {

struct Report {
    // The tag of the clicked entry. The tests expect the item's tag here, e.g. 8 for item 3.
    int64_t ptr;
    int index;
    bool operator==(const Report &) const = default;
};

class RecordingDelegate : public QKBarDelegate {
public:
    int barButtonClicked_ptr_index(QKTabBar *, int64_t ptr, int index) override
    {
        reports.push_back({ptr, index});
        // Returns 0 for every click, so whatever the bar does with the return value is the same in
        // every test.
        return 0;
    }
    std::vector<Report> reports;
};

QKItemInfo entry(const char *title, const char *icon, int64_t tag)
{
    // The item is zeroed first and each copy leaves the last byte alone, so titles and icon names
    // stay terminated even when truncated.
    QKItemInfo item{};
    std::strncpy(item.title, title, sizeof item.title - 1);
    std::strncpy(item.icon, icon, sizeof item.icon - 1);
    item.tag = tag;
    return item;
}

// Eleven entries whose item 3 has tag 8 and item 2 the skipped tag.
std::vector<QKItemInfo> elevenEntries()
{
    std::vector<QKItemInfo> items;
    for (int i = 0; i < 11; ++i)
        items.push_back(entry("Item", "missing.png", i));
    // Tag 8 for item 3 sets the reported tag apart from the index. Item 2 keeps kSkippedTag for
    // the selectItemSpec test.
    items[3].tag = 8;
    items[2].tag = QKTabBar::kSkippedTag;
    return items;
}

// Makes the current device one of the given width for the test's life.
class ScreenWidth {
public:
    explicit ScreenWidth(double width)
        : m_before(ui::Device::current())
    {
        // Height 667 and the other fields are fixed; only the width changes the layout under test.
        ui::Device::setCurrent({QStringLiteral("test"), {width, 667}, false, 1});
    }
    // Restores the device that was current before, so a failing test does not leak its width into
    // later tests.
    ~ScreenWidth() { ui::Device::setCurrent(m_before); }

private:
    ui::Device m_before;
};

// A bar as the main screen makes it: icons 30 x 30, margins 10, font size 9.
std::unique_ptr<QKTabBar> makeBar(int width, const std::vector<QKItemInfo> &items, int type = 7,
    float fontSize = 9, int tabalign = 0)
{
    auto bar = std::make_unique<QKTabBar>(QRect(0, 0, width, 80));
    bar->tabalign = tabalign;
    // Margins 10 left and right around a 30-point icon make each item 50 wide at 320, which is
    // where the 50-point spans in the tests below come from.
    bar->setMargin_imagesize_type(core::Rect(10, 15, 10, fontSize), {30, 30}, type);
    bar->setItems2_itemNum(items.data(), int(items.size()));
    return bar;
}

} // namespace

TEST(QKTabBar, SpreadsItsMarginsOverAWideScreenOnly)
{
    struct Case {
        double screen;
        int count;
        float picw;
        int tabalign;
        float margin;
        float itemWidth;
    } cases[] = {
        // 11 x 50 = 550 < 758: e = trunc(768 / 11 - 50) = 19, each margin grows by 9.
        {768, 11, 30, 0, 19, 68},
        // 550 >= 310: the bar scrolls instead.
        {320, 11, 30, 0, 10, 50},
        // 10 x 31 = 310 = 320 - 10 exactly: unchanged.
        {320, 10, 11, 0, 10, 31},
        {768, 11, 30, 1, 10, 50},
        // No items: nothing is divided.
        {768, 0, 30, 0, 10, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << " wide, " << c.count << " items");
        ScreenWidth screen(c.screen);
        QKTabBar bar(QRect(0, 0, int(c.screen), 80));
        bar.tabalign = c.tabalign;
        bar.setMargin_imagesize_type(core::Rect(10, 15, 10, 9), {c.picw, 30}, 7);
        // At least one element, so data() points at something even for the zero-item case.
        const std::vector<QKItemInfo> items(std::max(c.count, 1), entry("A", "a.png", 0));
        bar.setItems2_itemNum(items.data(), c.count);
        // Both margins are compared exactly. Spreading adds the same amount to each side, e.g. 10
        // + 9 = 19 at 768.
        EXPECT_EQ(bar.m_leftmargin, c.margin);
        EXPECT_EQ(bar.m_rightmargin, c.margin);
        EXPECT_EQ(bar.W, c.itemWidth);
        EXPECT_EQ(bar.H, 80);
        EXPECT_EQ(bar.itemnum, c.count);
    }
}

TEST(QKTabBar, SecondCallSpreadsAgainFromTheGrownMargins)
{
    ScreenWidth screen(768);
    const std::vector<QKItemInfo> items = elevenEntries();
    auto bar = makeBar(768, items);
    // Calling it again spreads from the margins already grown by makeBar, not from the original
    // 10.
    bar->setItems2_itemNum(items.data(), 11);
    // 11 x 68 = 748 < 758: e = trunc(768 / 11 - 68) = 1, each margin grows by 0.
    EXPECT_EQ(bar->m_leftmargin, 19);
    bar->setItems2_itemNum(items.data(), 5);
    // 5 x 68 = 340: e = trunc(153.6 - 68) = 85, each margin grows by 42.
    EXPECT_EQ(bar->m_leftmargin, 61);
    // 61 + 30 + 61 = 152.
    EXPECT_EQ(bar->W, 152);
}

TEST(QKTabBar, KeepsAtMostTwoHundredEntriesWithBoundedTexts)
{
    ScreenWidth screen(320);
    std::vector<QKItemInfo> items(250, entry("A", "a.png", 1));
    // The title is filled with no terminator; the bar must still keep a bounded, terminated copy.
    std::memset(items[0].title, 'T', sizeof items[0].title);
    items[0].tag = 77;
    auto bar = makeBar(320, items);
    EXPECT_EQ(bar->itemnum, 200);
    // 63 characters, one short of the array, with the terminator in the last place.
    EXPECT_EQ(std::strlen(bar->itemAt(0).title), 63u);
    EXPECT_EQ(bar->itemAt(0).tag, 77);
    // Only the 200 kept entries count, each 50 wide at 320: 10000.
    EXPECT_EQ(bar->contentSize().width(), 200 * 50);
}

TEST(QKTabBar, ClickReportsTagAndIndexAndSelectsOnce)
{
    ScreenWidth screen(320);
    auto bar = makeBar(320, elevenEntries());
    RecordingDelegate delegate;
    bar->delegate2 = &delegate;
    bar->show();
    bar->layoutIfNeeded();
    QKButtonItem *button = bar->buttonForItem(3);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->mode, 0);
    // (25, 30) is the centre of the icon inside the 50 x 80 button.
    EXPECT_TRUE(userinput::tap(button, QPoint(25, 30)));
    EXPECT_EQ(delegate.reports, (std::vector<Report>{{8, 3}}));
    EXPECT_EQ(bar->curItem, 3);
    EXPECT_EQ(button->mode, 1);

    // Again on the current item: reported again, nothing else changes.
    const QPointF offset = bar->contentOffset();
    EXPECT_TRUE(userinput::tap(button, QPoint(25, 30)));
    // The second report shows that a click on the current item is not swallowed.
    EXPECT_EQ(delegate.reports.size(), 2u);
    EXPECT_EQ(delegate.reports.back(), (Report{8, 3}));
    EXPECT_EQ(bar->contentOffset(), offset);
    EXPECT_EQ(button->mode, 1);

    // Another item takes the selection.
    QKButtonItem *other = bar->buttonForItem(1);
    EXPECT_TRUE(userinput::tap(other, QPoint(25, 30)));
    EXPECT_EQ(other->mode, 1);
    EXPECT_EQ(button->mode, 0);
    EXPECT_EQ(bar->curItem, 1);
}

TEST(QKTabBar, ClicksNearTheEdgesScrollTheNeighboursIntoView)
{
    ScreenWidth screen(320);
    auto bar = makeBar(320, elevenEntries());
    bar->show();
    bar->layoutIfNeeded();
    // Item 6 spans 300 to 350: its right neighbour is hidden. t = 350 - 80 = 270, and
    // 270 + 320 passes the content width 550, so t = 230.
    EXPECT_TRUE(userinput::tap(bar->buttonForItem(6), QPoint(10, 30))); // on its visible part
    // The offset is clamped so that the view ends at the content's end: 550 - 320 = 230.
    EXPECT_EQ(bar->contentOffset(), QPointF(230, 0));
    // Item 4 spans 200 to 250: 200 - 10 - 230 < 0, so back to max(0, 200 - 230).
    EXPECT_TRUE(userinput::tap(bar->buttonForItem(4), QPoint(40, 30))); // its visible part
    EXPECT_EQ(bar->contentOffset(), QPointF(0, 0));
    // Item 2 lies well inside: no scroll.
    EXPECT_TRUE(userinput::tap(bar->buttonForItem(2), QPoint(25, 30)));
    EXPECT_EQ(bar->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(bar->curItem, 2);
}

TEST(QKTabBar, SelectingFromCode)
{
    ScreenWidth screen(320);
    auto bar = makeBar(320, elevenEntries());
    RecordingDelegate delegate;
    bar->delegate2 = &delegate;

    // Right after the items, before any cell exists: pre-selected without a report.
    bar->selectItem(9);
    EXPECT_EQ(bar->curItem, 9);
    EXPECT_TRUE(delegate.reports.empty());
    bar->layoutIfNeeded();
    // Item 9 spans 450 to 500, so the offset puts its right edge on the view's right edge: 180.
    EXPECT_EQ(bar->contentOffset(), QPointF(500 - 320, 0));
    ASSERT_NE(bar->buttonForItem(9), nullptr);
    EXPECT_EQ(bar->buttonForItem(9)->mode, 1);

    // An item on screen: only reported, since it is now current.
    bar->selectItem(8);
    EXPECT_EQ(delegate.reports, (std::vector<Report>{{8, 8}}));
    // The button for 8 stays unselected; the report is the only effect.
    EXPECT_EQ(bar->buttonForItem(8)->mode, 0);
}

TEST(QKTabBar, NegativeSelectionDrawsNoButtonSelected)
{
    ScreenWidth screen(320);
    auto bar = makeBar(320, elevenEntries());
    RecordingDelegate delegate;
    bar->delegate2 = &delegate;
    bar->selectItem(-1);
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->curItem, -1);
    EXPECT_EQ(bar->contentOffset(), QPointF(0, 0));
    EXPECT_TRUE(delegate.reports.empty());
    // At width 320, items 0 to 6 have cells (item 6 only in part). Each of them must exist and be
    // unselected.
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(bar->buttonForItem(i), nullptr) << i;
        EXPECT_EQ(bar->buttonForItem(i)->mode, 0) << i;
    }
}

TEST(QKTabBar, SelectItemSpecPassesOverTheSkippedTag)
{
    ScreenWidth screen(320);
    auto bar = makeBar(320, elevenEntries());
    RecordingDelegate delegate;
    bar->delegate2 = &delegate;
    bar->layoutIfNeeded();
    bar->selectItemSpec(2);
    // Index 2 carries the skipped tag, so the selection passes on to item 3 and reports its tag,
    // 8.
    EXPECT_EQ(bar->curItem, 3);
    EXPECT_EQ(delegate.reports, (std::vector<Report>{{8, 3}}));

    bar->selectItemSpec(1);
    EXPECT_EQ(bar->curItem, 1);
    EXPECT_EQ(bar->buttonForItem(1)->mode, 1);
    EXPECT_EQ(delegate.reports.back(), (Report{1, 1}));

    // No cell for the item: nothing happens.
    bar->selectItemSpec(10);
    EXPECT_EQ(bar->curItem, 1);
}

TEST(QKTabBar, DragOnAButtonScrollsTheBarAndCancelsTheTouch)
{
    ScreenWidth screen(320);
    auto bar = makeBar(320, elevenEntries());
    bar->show();
    bar->layoutIfNeeded();
    QKButtonItem *button = bar->buttonForItem(2);
    userinput::Finger finger(button, QPoint(25, 30));
    ASSERT_TRUE(finger.isDown());
    EXPECT_EQ(button->mode, 1);
    // From x 125 of the bar to 60, five points at a time.
    finger.moveBy(QPoint(-65, 0), 13);
    finger.lift();
    EXPECT_GT(bar->contentOffset().x(), 0);
    // The cancelled touch leaves no selection: curItem goes to -1, not 2.
    EXPECT_EQ(bar->curItem, -1);
    // After the scroll, item 2 may have no cell, so its mode is checked only when one exists.
    if (QKButtonItem *again = bar->buttonForItem(2)) {
        EXPECT_EQ(again->mode, 0);
    }
}

TEST(QKTabBar, TitlesOnlyAboveTheSmallestFontSize)
{
    ScreenWidth screen(320);
    for (float size : {0.1f, 9.0f}) {
        auto bar = makeBar(320, elevenEntries(), 7, size);
        bar->layoutIfNeeded();
        QKButtonItem *button = bar->buttonForItem(0);
        ASSERT_NE(button, nullptr);
        // 0.1 is the smallest font size, and it shows no title. Only sizes above it make a label.
        EXPECT_EQ(button->label.isNull(), size <= 0.1f);
        if (button->label) {
            EXPECT_EQ(button->label->text(), QStringLiteral("Item"));
            // The label starts at 45, just under the 30-point icon at 15, and fills the 35 points
            // left of the 80-point height.
            EXPECT_EQ(button->label->geometry(), QRect(0, 45, 50, 35));
        }
    }
}

TEST(QKButtonItem, WithoutADelegateAClickToggles)
{
    QWidget parent;
    QImage icon(30, 30, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::white);
    QKButtonItem *button = QKButtonItem::createButton2_rect_imagerc_fontsize_ptr_icon_title(
        &parent, QRectF(0, 0, 50, 80), QRectF(10, 15, 30, 30), 9, 4, icon, QStringLiteral("A"));
    parent.show();
    QList<int> modes;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(userinput::tap(button, QPoint(25, 30)));
        modes << button->mode;
    }
    // Each tap flips the mode, starting from 0.
    EXPECT_EQ(modes, (QList<int>{1, 0, 1}));
    // A touch the system cancels (as a scroll view does) restores the mode it found.
    userinput::Finger finger(button, QPoint(25, 30));
    ASSERT_TRUE(finger.isDown());
    button->cancelTracking();
    // Three taps left the mode at 1. The finger's press changes it, and the cancellation puts it
    // back to 1.
    EXPECT_EQ(button->mode, 1);
}

TEST(QKButtonItem, DisplayTypesDrawTheSelection)
{
    QWidget parent;
    QImage icon(30, 30, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::white);
    auto make = [&](int type) {
        QKButtonItem *button = QKButtonItem::createButton2_rect_imagerc_fontsize_ptr_icon_title(
            &parent, QRectF(0, 0, 50, 80), QRectF(10, 15, 30, 30), 9, 0, icon, QString());
        button->type = type;
        button->updateMode();
        return button;
    };
    QKButtonItem *two = make(2);
    // Type 2 draws the selection as a border: none while unselected, 2 when mode is 1.
    EXPECT_EQ(two->imageview->cornerRadius(), 3);
    EXPECT_EQ(two->imageview->borderWidth(), 0);
    two->setMode(1);
    EXPECT_EQ(two->imageview->borderWidth(), 2);
    EXPECT_EQ(two->imageview->borderColor(), QColor(52, 152, 219));

    QKButtonItem *eight = make(8);
    EXPECT_EQ(eight->imageview->image(), icon);
    eight->setMode(1);
    // A white glyph tinted sky blue.
    EXPECT_EQ(eight->imageview->image().pixel(15, 15), qRgba(52, 152, 219, 255));

    QKButtonItem *seven = make(7);
    seven->setMode(1);
    // Type 7 leaves both the image and the border alone when selected.
    EXPECT_EQ(seven->imageview->image(), icon);
    EXPECT_EQ(seven->imageview->borderWidth(), 0);
    EXPECT_EQ(seven->imageview->cornerRadius(), 3);
}
