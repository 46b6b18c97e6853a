/*
 * Tests a touch forwarder and the colour-picking tool. TapEvent, attached to a plain view, must
 * forward only the first finger's begin, move and end to its delegate, count a mouse click as one
 * finger, and stop forwarding once removed. The picking tool is opened in a StandInEditor on a
 * still picture. It must read the picture pixel under a preview touch, answer mid-grey 0.3 outside
 * the picture, and show its loupe in the picked colour while a finger is down.
 */
#include "platform/gpu/ImageView.h"
#include "tests/UserInput.h"
#include "tests/tools/StandInEditor.h"
#include "tests/tools/ToolFixtures.h"
#include "tools/ColorPanel.h"
#include "tools/PickingColorTool.h"
#include "tools/Qm4Dot.h"
#include "tools/TapEvent.h"
#include "tools/TapEventDelegate.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

class RecordingDelegate : public TapEventDelegate {
public:
    // Each callback appends its name and the touch count, so a whole sequence is compared as one
    // list.
    void tapBegin(const QList<QPointF> &touches) override { log << "begin" << touches.size(); }
    void tapMove(const QList<QPointF> &touches) override { log << "move" << touches.size(); }
    void tapEnd(const QList<QPointF> &touches) override { log << "end" << touches.size(); }
    QVariantList log;
};

// A view watched by a TapEvent that reports to a recording delegate.
class TapEventTest : public ::testing::Test {
protected:
    TapEventTest()
    {
        view.resize(200, 200);
        view.show();
        tap.setDelegate2(&delegate);
        tap.addToView(&view);
    }

    QWidget view;
    RecordingDelegate delegate;
    TapEvent tap;
};

TEST_F(TapEventTest, ForwardsOneFingerAndIgnoresASecondOnesLandingAndLift)
{
    userinput::touches(&view).press(0, QPoint(10, 10));
    userinput::touches(&view).move(0, QPoint(20, 20));
    // A second finger lands while the first holds still; the expected log has no entry for it or
    // for its lift below.
    userinput::touches(&view).stationary(0).press(1, QPoint(50, 50));
    userinput::touches(&view).stationary(0).release(1, QPoint(50, 50));
    userinput::touches(&view).release(0, QPoint(20, 20));
    EXPECT_EQ(delegate.log, QVariantList({"begin", 1, "move", 1, "end", 1}));

    // Two fingers lifting together end the touch.
    delegate.log.clear();
    // Both fingers go down in one event, so a single begin carries two touches.
    userinput::touches(&view).press(0, QPoint(10, 10)).press(1, QPoint(30, 30));
    userinput::touches(&view).release(0, QPoint(10, 10)).release(1, QPoint(30, 30));
    EXPECT_EQ(delegate.log, QVariantList({"begin", 2, "end", 2}));
}

TEST_F(TapEventTest, AMouseCountsAsOneFingerAndRemovalStopsForwarding)
{
    userinput::tapWindow(&view, QPoint(5, 5));
    EXPECT_EQ(delegate.log, QVariantList({"begin", 1, "end", 1}));

    tap.removeFromView();
    userinput::tapWindow(&view, QPoint(5, 5));
    // These are still the four entries from the first tap, so nothing is forwarded after removal.
    EXPECT_EQ(delegate.log.size(), 4);
}

PickingColorTool *pickingTool(VideoToolBase *tool)
{
    return dynamic_cast<PickingColorTool *>(tool);
}

TEST(ColourPicking, ReadsThePixelUnderTheTouchOrGreyOutside)
{
    QImage picture = flatPicture(Qt::black, QSize(1280, 720));
    picture.setPixelColor(640, 360, QColor(10, 200, 30));
    StandInEditor editor(picture);
    PickingColorTool *tool = pickingTool(editor.open(0));
    ASSERT_NE(tool, nullptr);
    editor.previewGPU()->resize(320, 320);

    // The 1280 x 720 picture fits the 320 x 320 view at scale 4, starting 70 pixels down. So (160,
    // 160) maps to pixel (640, 360), and (10, 10) maps to row (10 - 70) x 4 = -240, above the
    // picture.
    EXPECT_EQ(tool->colorUnder(QPointF(160, 160)), QColor(10, 200, 30));
    EXPECT_EQ(tool->colorUnder(QPointF(10, 10)), QColor::fromRgbF(0.3f, 0.3f, 0.3f, 1));
    // A view without area maps every touch outside, so the grey comes back.
    editor.previewGPU()->resize(0, 0);
    EXPECT_EQ(tool->colorUnder(QPointF(160, 160)), QColor::fromRgbF(0.3f, 0.3f, 0.3f, 1));
}

TEST(ColourPicking, TheLoupeFollowsTheFingerAndHidesWhenItLifts)
{
    StandInEditor editor(halfRedHalfBlue());
    PickingColorTool *tool = pickingTool(editor.open(0));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->dot);
    EXPECT_TRUE(tool->dot->isHidden());
    // Centred on the 375-wide root view: (375 - 100) / 2 is 137 in integer division, and it sits
    // 10 below the top.
    EXPECT_EQ(tool->dot->geometry(), QRect((375 - 100) / 2, 10, 100, 100));

    // Starts above the picture (grey), then moves onto the red half.
    QWidget *preview = editor.previewGPU();
    const QPoint above(5, 2);
    userinput::Finger finger(preview, above);
    ASSERT_TRUE(finger.isDown());
    EXPECT_FALSE(tool->dot->isHidden());
    EXPECT_EQ(tool->dot->type(), 2);
    EXPECT_EQ(tool->dot->ss(), 20);
    EXPECT_EQ(tool->dot->color(), QColor::fromRgbF(0.3f, 0.3f, 0.3f, 1));
    const QPoint red = touchForPixel(editor, QPointF(8, 18)).toPoint();
    finger.moveBy(red - above, 1);
    EXPECT_EQ(tool->dot->color(), QColor(255, 0, 0));
    finger.lift();
    EXPECT_TRUE(tool->dot->isHidden());

    // Closing the tool takes the loupe away and stops the forwarding.
    QPointer<Qm4Dot> dot = tool->dot;
    editor.cancel();
    EXPECT_TRUE(dot.isNull());
    // No expectation follows; the tap only has to run through once the tool is gone.
    userinput::tapWindow(preview->window(), preview->mapTo(preview->window(), red));
}

} // namespace
