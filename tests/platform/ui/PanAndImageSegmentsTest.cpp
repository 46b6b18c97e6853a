/*
 * Tests PanGestureRecognizer on a 40-point handle, and the drawing and tap handling of
 * ImageSegmentedControl, using synthetic drags and taps from userinput. The Pan fixture stores
 * each panned report as a state together with the x translation read at that moment. Tests then
 * check both the order of the states and the running translation.
 */
#include "platform/ui/ImageSegmentedControl.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "tests/UserInput.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ui;

namespace {

using State = PanGestureRecognizer::State;

// A picture of one colour with a clear border, `side` pixels square.
QImage glyph(int side)
{
    // The 2-pixel transparent margin leaves black from pixel 2 to side - 3.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 2; y < side - 2; ++y)
        for (int x = 2; x < side - 2; ++x)
            image.setPixelColor(x, y, Qt::black);
    return image;
}

} // namespace

// A 40-point handle in a window, followed by a pan whose reports are recorded.
class Pan : public ::testing::Test {
protected:
    Pan()
    {
        host.resize(300, 100);
        handle.setGeometry(10, 10, 40, 40);
        host.show();
        // Reading translation() inside the handler records the value at each report.
        QObject::connect(&pan, &PanGestureRecognizer::panned, [this](State state) {
            states.push_back(state);
            xs.push_back(pan.translation().x());
        });
    }

    QWidget host;
    QWidget handle{&host};
    PanGestureRecognizer pan{&handle};
    std::vector<State> states;
    std::vector<double> xs; // the translation at each report
};

TEST_F(Pan, ReportsBeganChangedEndedWithTheTranslationSinceTheTouch)
{
    // Dragging from (20, 20) to (120, 30) in 4 steps moves 100 across and 10 down.
    ASSERT_TRUE(userinput::drag(&handle, {20, 20}, {120, 30}, 4));
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states.front(), State::Began);
    EXPECT_EQ(states[1], State::Changed);
    EXPECT_EQ(states.back(), State::Ended);
    EXPECT_DOUBLE_EQ(xs.back(), 100);
    EXPECT_DOUBLE_EQ(pan.translation().y(), 10);
    // Each change reports the whole movement so far: 25, 50, 75, 100.
    EXPECT_DOUBLE_EQ(xs[1], 25);

    states.clear();
    userinput::tap(&handle);
    EXPECT_TRUE(states.empty()) << "a touch that does not move is no pan";
}

TEST_F(Pan, AViewHiddenMidDragCancelsThePan)
{
    // This second handler runs alongside the fixture's handler and hides the handle once the pan
    // has moved 50 or more.
    QObject::connect(&pan, &PanGestureRecognizer::panned, [this](State state) {
        if (state == State::Changed && pan.translation().x() >= 50)
            handle.hide();
    });
    userinput::drag(&handle, {20, 20}, {120, 20}, 4);
    ASSERT_FALSE(states.empty());
    // Hiding the view ends the pan as Cancelled, and no Ended report follows.
    EXPECT_EQ(states.back(), State::Cancelled);
    EXPECT_EQ(std::count(states.begin(), states.end(), State::Ended), 0);
}

TEST(ImageSegmentedControl, DrawsEachPictureInItsTitleColourAndReportsTaps)
{
    QWidget host;
    host.resize(200, 60);
    ImageSegmentedControl control({glyph(16), glyph(16)}, &host);
    // There are two segments across 70 points: x 17 falls in the first and x 52 in the second.
    control.setGeometry(10, 10, 70, 25);
    control.setTintColor(Qt::white);
    control.setBackgroundColor(QColor(50, 50, 50));
    host.show();
    QSignalSpy changed(&control, &SegmentedControl::valueChanged);

    const QImage before = control.grab().toImage();
    // The unselected picture in the tint, the selected one in the control's background.
    EXPECT_EQ(before.pixelColor(52, 12), QColor(Qt::white));
    EXPECT_EQ(before.pixelColor(17, 12), QColor(50, 50, 50));

    ASSERT_TRUE(userinput::tap(&control, {52, 12}));
    // Tapping the second segment selects index 1 and emits valueChanged once, after which the two
    // pictures swap colours.
    EXPECT_EQ(control.selectedSegmentIndex(), 1);
    ASSERT_EQ(changed.count(), 1);
    const QImage after = control.grab().toImage();
    EXPECT_EQ(after.pixelColor(52, 12), QColor(50, 50, 50));
    EXPECT_EQ(after.pixelColor(17, 12), QColor(Qt::white));
}
