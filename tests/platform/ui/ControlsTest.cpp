/*
 * Tests the touch controls, driving each with userinput taps and fingers and checking which
 * signals fire. Button shows Control's down, up inside, up outside and cancel events, and that it
 * is silent when disabled. FloatSlider covers clamping, value mapping across the thumb's travel,
 * and continuous versus end-only reports. ValueTrackingSlider shows its popup only during a drag.
 * SegmentedControl and RadioGroup report only a user's change of selection, never one made from
 * code.
 */
#include "platform/ui/Button.h"
#include "platform/ui/FloatSlider.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/ValueTrackingSlider.h"
#include "tests/UserInput.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ui;

TEST(Control, ReportsDownUpInsideUpOutsideAndCancel)
{
    QWidget host;
    host.resize(200, 200);
    Button button(&host);
    button.setGeometry(0, 0, 50, 50);
    host.show();
    QStringList events;
    QObject::connect(&button, &Control::touchDown, [&] { events << "down"; });
    QObject::connect(&button, &Control::touchUpInside, [&] { events << "inside"; });
    QObject::connect(&button, &Control::touchUpOutside, [&] { events << "outside"; });
    QObject::connect(&button, &Control::touchCancel, [&] { events << "cancel"; });
    QSignalSpy clicked(&button, &Button::clicked);

    // A clean tap gives down, then up inside, and this is the only click.
    EXPECT_TRUE(userinput::tap(&button, QPoint(10, 10)));
    {
        userinput::Finger finger(&button, QPoint(10, 10));
        EXPECT_TRUE(button.isHighlighted());
        EXPECT_EQ(button.state(), Button::State::Highlighted);
        // Moving 110 points right takes the finger off the 50-point button, so the lift at the end
        // of the block reports up outside and no click.
        finger.moveBy(QPoint(110, 0), 1);
    }
    {
        // A touch the system takes away, as a scroll view does when the finger moves on.
        userinput::Finger finger(&button, QPoint(10, 10));
        // Cancelling mid-touch reports cancel and drops the highlight. The lift at the end of the
        // block then adds no further event.
        button.cancelTracking();
        EXPECT_FALSE(button.isHighlighted());
    }
    EXPECT_EQ(events, QStringList({"down", "inside", "down", "outside", "down", "cancel"}));
    EXPECT_EQ(clicked.count(), 1);

    button.setEnabled(false);
    // The tap goes through the host window at the button's position. A disabled button neither
    // clicks nor highlights.
    userinput::tapWindow(&host, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(button.state(), Button::State::Disabled);
}

TEST(FloatSlider, CodeChangesAreSilentAndClamped)
{
    FloatSlider slider;
    slider.resize(228, 30);
    slider.setRange(-1, 1);
    QSignalSpy changed(&slider, &FloatSlider::valueChanged);
    // Values set from code are clamped to the range: 5 becomes 1, and narrowing the range to 0 to
    // 0.5 pulls 1 down to 0.5. None of these changes emits valueChanged.
    slider.setValue(0.37f);
    EXPECT_EQ(slider.value(), 0.37f);
    slider.setValue(5);
    EXPECT_EQ(slider.value(), 1.0f);
    slider.setRange(0, 0.5f);
    EXPECT_EQ(slider.value(), 0.5f);
    EXPECT_EQ(changed.count(), 0);
}

TEST(FloatSlider, UserDragReportsEveryChangeWhileMoving)
{
    FloatSlider slider;
    // Thumb 28 wide: the centre travels from 14 to 214, 200 points for the range -1 to 1.
    slider.resize(228, 30);
    slider.setRange(-1, 1);
    slider.show();
    QList<float> reported;
    QObject::connect(&slider, &FloatSlider::valueChanged, [&](float v) { reported << v; });
    userinput::Finger finger(&slider, QPoint(114, 15));
    // The press at 114 is the middle of the travel. Moving 50 right reaches 164, which maps to
    // (164 - 14) / 200 * 2 - 1 = 0.5.
    finger.moveBy(QPoint(50, 0), 1);
    finger.moveBy(QPoint(236, 0), 1); // past the window's edge
    finger.lift();
    // Only the two moves report; the press and the lift add nothing here.
    ASSERT_EQ(reported.size(), 2);
    EXPECT_FLOAT_EQ(reported[0], 0.5f);
    EXPECT_FLOAT_EQ(reported[1], 1.0f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

TEST(FloatSlider, ADoubleScaleThumbIsSizedInPoints)
{
    FloatSlider slider;
    slider.resize(228, 30);
    slider.setRange(-1, 1);
    QImage thumb(56, 56, QImage::Format_ARGB32);
    thumb.fill(Qt::white);
    thumb.setDevicePixelRatio(2);
    slider.setThumbImage(thumb);
    // The 56-pixel image at ratio 2 is 28 points. Centred in the 30-point height it sits at y 1,
    // and at x 100 its centre is at 114, the middle of the travel.
    EXPECT_EQ(slider.thumbRect(), QRectF(100, 1, 28, 28));
    // The thumb's centre travels from 14 to 214.
    EXPECT_FLOAT_EQ(slider.valueAt(14), -1);
    EXPECT_FLOAT_EQ(slider.valueAt(214), 1);
}

TEST(FloatSlider, NonContinuousSliderReportsOnlyAtTheEnd)
{
    FloatSlider slider;
    slider.resize(228, 30);
    slider.setContinuous(false);
    slider.show();
    QList<float> reported;
    QObject::connect(&slider, &FloatSlider::valueChanged, [&](float v) { reported << v; });
    userinput::Finger finger(&slider, QPoint(14, 15));
    finger.moveBy(QPoint(50, 0), 1);
    finger.moveBy(QPoint(50, 0), 1);
    // While the slider is not continuous, moves report nothing. The lift then reports the final
    // position once.
    EXPECT_TRUE(reported.isEmpty());
    finger.lift();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_FLOAT_EQ(reported[0], 0.5f);
}

TEST(ValueTrackingSlider, ShowsItsValueOnlyWhileDragged)
{
    QWidget window;
    window.resize(300, 200);
    ValueTrackingSlider slider(&window);
    slider.setGeometry(20, 100, 228, 30);
    slider.setValueFormatter([](float v) { return QString::number(qRound(v * 100)); });
    window.show();
    EXPECT_EQ(slider.popup(), nullptr);
    // The press at 64 is (64 - 14) / 200 = 0.25 of the travel, which the formatter shows as 25.
    userinput::Finger finger(&slider, QPoint(64, 15));
    ASSERT_NE(slider.popup(), nullptr);
    EXPECT_EQ(slider.popup()->text(), QStringLiteral("25"));
    // The popup stands above the thumb.
    EXPECT_LT(slider.popup()->geometry().bottom(), slider.y());
    finger.moveBy(QPoint(50, 0), 1);
    EXPECT_EQ(slider.popup()->text(), QStringLiteral("50"));
    finger.lift();
    // The popup exists only between press and lift.
    EXPECT_EQ(slider.popup(), nullptr);
}

TEST(SegmentedControl, ReportsOnlyAChangeOfSelection)
{
    SegmentedControl control({"HUE", "SATURATION", "BRIGHTNESS"});
    control.resize(300, 30);
    control.setSlidingIndicator(true);
    control.show();
    EXPECT_EQ(control.selectedSegmentIndex(), 0);
    QList<int> reported;
    QObject::connect(&control, &SegmentedControl::valueChanged, [&](int i) { reported << i; });
    // Each segment is 100 wide. The tap at 50 hits the already selected segment 0, and the tap at
    // 260 repeats segment 2, so only 250 and 150 report.
    for (int x : {50, 250, 260, 150})
        EXPECT_TRUE(userinput::tap(&control, QPoint(x, 15))) << x;
    EXPECT_EQ(reported, (QList<int>{2, 1}));
    control.setSelectedSegmentIndex(0);
    EXPECT_EQ(control.selectedSegmentIndex(), 0);
    EXPECT_EQ(reported.size(), 2);
    // Segment bounds include their left edge and exclude their right, so x 300 is past the last
    // segment.
    EXPECT_EQ(control.segmentAt(299.9), 2);
    EXPECT_EQ(control.segmentAt(300), -1);
}

TEST(RadioGroup, TapChecksOneButtonAndReportsItsTag)
{
    QWidget panel;
    panel.resize(320, 40);
    RadioGroup group;
    QList<RadioButton *> buttons;
    const char *titles[] = {"All", "Red", "Green", "Blue"};
    for (int k = 0; k < 4; ++k) {
        // Tags run 1 to 4, so buttons[2] carries tag 3.
        auto *button = new RadioButton(QString::fromLatin1(titles[k]), k + 1, &panel);
        button->setGeometry(k * 80, 0, 80, 40);
        button->setChecked(k == 0);
        group.addButton(button);
        buttons << button;
    }
    panel.show();
    QList<int> reported;
    QObject::connect(&group, &RadioGroup::selected, [&](int tag) { reported << tag; });
    EXPECT_TRUE(userinput::tap(buttons[2]));
    // The second tap hits the button that is already checked and reports nothing.
    EXPECT_TRUE(userinput::tap(buttons[2]));
    EXPECT_EQ(reported, (QList<int>{3}));
    EXPECT_EQ(group.checkedTag(), 3);
    EXPECT_FALSE(buttons[0]->isChecked());
    // Checking by tag from code unchecks the others without a report.
    group.setCheckedTag(1);
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_FALSE(buttons[2]->isChecked());
    EXPECT_EQ(reported.size(), 1);
}
