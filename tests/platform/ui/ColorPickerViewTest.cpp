/*
 * Tests ColorPickerView and PillSegmentedControl with simulated taps. The picker tests check the
 * starting colour, that taps on the brightness bar and the colour field change it, and that a tap
 * elsewhere does not. The pill tests check that only a user's tap reports a selection, and where
 * the indicator stands, both while it slides under real animations and at once after a change from
 * code or a resize.
 */
#include "platform/ui/ColorPickerView.h"
#include "platform/ui/PillSegmentedControl.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/platform/ui/RealAnimations.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ui;

TEST(ColorPickerView, StartsAtItsColourAndFollowsTheFinger)
{
    ColorPickerView view(ColorPickerView::Layout::FitScreen, QColor(10, 20, 30));
    view.resize(320, 480);
    view.show();
    EXPECT_EQ(view.color(), QColor(10, 20, 30));
    QSignalSpy changes(&view, &ColorPickerView::colorChanged);

    // Full brightness first, then the field's top left: hue 0 at full saturation, pure red.
    const QRectF bar = view.brightnessRect();
    // One point inside the bar's right edge sets brightness as near full as a tap can. Otherwise
    // the field's colour would stay dark.
    EXPECT_TRUE(userinput::tap(&view, QPoint(int(bar.right()) - 1, int(bar.center().y()))));
    const QRectF field = view.fieldRect();
    EXPECT_TRUE(userinput::tap(&view, field.topLeft().toPoint() + QPoint(0, 1)));
    EXPECT_EQ(changes.size(), 4);
    const QColor red = view.color();
    // The limits are near 255 and 0 rather than exact, which allows for rounding in the conversion
    // from the touched position.
    EXPECT_GT(red.red(), 245);
    EXPECT_LT(red.green(), 10);
    EXPECT_LT(red.blue(), 10);

    // A touch outside the field and the bar changes nothing.
    EXPECT_TRUE(userinput::tap(&view, QPoint(2, 2)));
    EXPECT_EQ(view.color(), red);
}

TEST(ColorPickerView, TheFullColourLayoutGivesTheFieldMoreRoom)
{
    ColorPickerView compact(ColorPickerView::Layout::FitScreen, Qt::black);
    ColorPickerView full(ColorPickerView::Layout::FitScreenFullColor, Qt::black);
    compact.resize(320, 480);
    full.resize(320, 480);
    // Both pickers have the same size and colour, so the field height differs only because of the
    // layout.
    EXPECT_GT(full.fieldRect().height(), compact.fieldRect().height());
}

TEST(PillSegmentedControl, ReportsOnlyAUsersChangeOfSelection)
{
    PillSegmentedControl control({QStringLiteral("Off"), QStringLiteral("On")});
    control.resize(100, 50);
    control.show();
    QSignalSpy changes(&control, &SegmentedControl::valueChanged);
    // Selecting from code reports nothing. The first tap at x 25 falls in segment 0 of the
    // 100-wide control and changes the selection. The second tap hits the segment that is already
    // selected, so only one signal comes.
    control.setSelectedSegmentIndex(1);
    EXPECT_EQ(changes.size(), 0);
    EXPECT_TRUE(userinput::tap(&control, QPoint(25, 25)));
    EXPECT_TRUE(userinput::tap(&control, QPoint(25, 25)));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(control.selectedSegmentIndex(), 0);
}

TEST(PillSegmentedControl, TheIndicatorSlidesToATappedSegment)
{
    RealAnimations animations;
    PillSegmentedControl control({QStringLiteral("Off"), QStringLiteral("On")});
    control.resize(100, 50);
    control.setBorder(2, Qt::white);
    control.setIndicatorInset(1);
    control.show();
    // The border of 2 plus the inset of 1 gives 3 on each side. Each segment is 50 wide, so the
    // indicator is 50 - 6 = 44 square, and segment 1's indicator starts at 50 + 3 = 53.
    EXPECT_EQ(control.indicatorRect(), QRectF(3, 3, 44, 44));

    EXPECT_TRUE(userinput::tap(&control, QPoint(75, 25)));
    EXPECT_EQ(control.selectedSegmentIndex(), 1);
    // The selection has already changed, but the indicator still starts from the old x and only
    // reaches 53 as events run.
    EXPECT_EQ(control.indicatorRect().x(), 3); // it sets off from the old segment
    EXPECT_TRUE(
        testsupport::runEventsUntil([&control] { return control.indicatorRect().x() == 53; }));

    // Selected from code, and after a resize, it stands at its segment at once.
    control.setSelectedSegmentIndex(0);
    EXPECT_EQ(control.indicatorRect().x(), 3);
    control.setSelectedSegmentIndex(1);
    control.resize(200, 50);
    // At width 200 each segment is 100 wide, so segment 1's indicator sits at 100 + 3 and is 100 -
    // 6 = 94 wide.
    EXPECT_EQ(control.indicatorRect(), QRectF(103, 3, 94, 44));
    control.setSelectedSegmentIndex(-1);
    // Index -1 selects no segment, and the indicator rect is empty.
    EXPECT_TRUE(control.indicatorRect().isEmpty());
}
