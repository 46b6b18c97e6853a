/*
 * Drives the curve, vignette and map tools on the real main screen through a fresh host per test.
 * Each test loads a generated clip and opens a tool by its tag. It then waits until the GPU
 * preview shows the expected change, applies, and checks both the stored colour record and the
 * frames the player shows afterwards. The vignette colour test also opens the colour picker from
 * the tool and saves a colour through it.
 */
#include "platform/ui/ColorPickerView.h"
#include "platform/ui/SegmentedControl.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/tools/MainScreenHost.h"
#include "tests/tools/StandInEditor.h"
#include "tests/tools/ToolFixtures.h"
#include "tests/tools/ToolInput.h"
#include "tools/ColorButton.h"
#include "tools/CurveView.h"
#include "tools/JWColorPickerViewController2.h"
#include "tools/VideoCurveTool.h"
#include "tools/VideoMapTool.h"
#include "tools/VideoVigTool.h"
#include "tools/ZTControlPoint.h"

#include <gtest/gtest.h>

namespace {

// Each test constructs its own host, so the app starts afresh every time.
class MainScreenCurveVignetteMap : public ::testing::Test {
protected:
    MainScreenHost host;
};

TEST_F(MainScreenCurveVignetteMap, CurveOpensStraightAndLiftingTheMiddleBrightensMidGreys)
{
    ASSERT_TRUE(host.load(testsupport::solidColour("gray")));
    auto *tool = dynamic_cast<VideoCurveTool *>(host.open(2));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->cv->geometry(), QRect(10, 98, 355, 449)); // over the preview
    EXPECT_EQ(tool->cv->point0(), QPointF(0, 0));
    EXPECT_EQ(tool->cv->point1(), QPointF(0.5, 0.5));
    EXPECT_EQ(tool->cv->point2(), QPointF(1, 1));
    // The grey clip should average 128 within 4 before any edit.
    const double grey = meanLevel(host.screen->preview());
    EXPECT_NEAR(grey, 128, 4);

    // A finger lifts the middle point by a fifth of the preview's height.
    ASSERT_TRUE(userinput::drag(tool->cv->controlPoints()[1], QPoint(25, 25), QPoint(25, -65)));
    // Brighter means a mean more than 20 above the unedited grey.
    const auto brighter = [grey](const QImage &frame) { return meanLevel(frame) > grey + 20; };
    EXPECT_TRUE(brighter(host.previewUntil(brighter)));

    host.apply();
    const ColorParam cp = host.screen->cp();
    EXPECT_EQ(cp.blevel, 1);
    // Index 3 is the middle point's y, since a straight curve is {0,0,0.5,0.5,1,1}; the drag from
    // y 25 to -65 is 90 points on the 449-high view, so 0.5 + 90/449 gives about 0.70.
    EXPECT_NEAR(cp.ball[3], 0.5 + 90.0 / 449, 0.01);
    const float straight[6] = {0, 0, 0.5f, 0.5f, 1, 1};
    // Only the all-channel curve moved; the red, green and blue curves stay straight.
    for (const float *curve : {cp.bred, cp.bgreen, cp.bblue})
        EXPECT_TRUE(std::equal(curve, curve + 6, straight));
    EXPECT_TRUE(brighter(host.playedUntil(brighter)));
}

TEST_F(MainScreenCurveVignetteMap, VignetteDefaultsDarkenTheCornersNotTheCentre)
{
    ASSERT_TRUE(host.load(testsupport::solidColour("gray")));
    auto *tool = dynamic_cast<VideoVigTool *>(host.open(5));
    ASSERT_NE(tool, nullptr);
    // The centre stays within 6 of 128 while both corners, 2% in from the edges, fall below 60.
    const auto vignetted = [](const QImage &frame) {
        return std::abs(colourAt(frame, 0.5, 0.5).red() - 128) < 6
            && colourAt(frame, 0.02, 0.02).red() < 60 && colourAt(frame, 0.98, 0.98).red() < 60;
    };
    const QImage preview = host.previewUntil(vignetted);
    EXPECT_TRUE(vignetted(preview)) << colourAt(preview, 0.5, 0.5).name().toStdString() << " "
                                    << colourAt(preview, 0.02, 0.02).name().toStdString();

    host.apply();
    const ColorParam cp = host.screen->cp();
    EXPECT_EQ(cp.bvig, 1);
    // Defaults stored on Apply: start 0.5, end 0.75 and an all-zero colour.
    EXPECT_FLOAT_EQ(cp.start, 0.5f);
    EXPECT_FLOAT_EQ(cp.end, 0.75f);
    EXPECT_EQ(cp.vigcolor, colorbase{});
    EXPECT_TRUE(vignetted(host.playedUntil(vignetted)));
}

TEST_F(MainScreenCurveVignetteMap, TheVignetteColourComesFromThePickerOverTheScreen)
{
    ASSERT_TRUE(host.load(testsupport::solidColour("gray")));
    auto *tool = dynamic_cast<VideoVigTool *>(host.open(5));
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tapSegment(tool->seg, 2));
    ASSERT_TRUE(userinput::tap(tool->btn1));
    CaptureViewController *screen = host.screen;
    JWColorPickerViewController2 *picker = presentedPicker(screen);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->colorPickerView()->color(), QColor(Qt::black));

    pickRed(picker->colorPickerView());
    ASSERT_TRUE(tapSave(picker));
    EXPECT_TRUE(testsupport::runEventsUntil(
        [screen] { return screen->presentedViewController() == nullptr; }));
    // Closing the picker returns to the same open tool, so Apply below still applies the vignette.
    EXPECT_EQ(screen->currentTool(), tool); // the tool stayed open under the picker
    // The top-left corner counts as red when red exceeds both green and blue by more than 40.
    const auto redCorners = [](const QImage &frame) {
        const QColor corner = colourAt(frame, 0.02, 0.02);
        return corner.red() > corner.green() + 40 && corner.red() > corner.blue() + 40;
    };
    EXPECT_TRUE(redCorners(host.previewUntil(redCorners)));

    host.apply();
    // The saved red is stored as unit floats {1,0,0}.
    EXPECT_EQ(screen->cp().vigcolor, (colorbase{1, 0, 0}));
    EXPECT_TRUE(redCorners(host.playedUntil(redCorners)));
}

TEST_F(MainScreenCurveVignetteMap, MapDefaultsTurnAGreyRampIntoBlackToRed)
{
    ASSERT_TRUE(host.load(testsupport::pictureClip("grey-ramp", greyRamp(QSize(256, 32)))));
    auto *tool = dynamic_cast<VideoMapTool *>(host.open(10));
    ASSERT_NE(tool, nullptr);
    // Default map colours: red on the first button, black on the second.
    EXPECT_EQ(tool->btn1->backgroundColor(), QColor(255, 0, 0));
    EXPECT_EQ(tool->btn2->backgroundColor(), QColor(0, 0, 0));
    // Along the 256-wide ramp, green and blue stay at or below 20 while red goes from under 25 at
    // the dark end, to within 25 of 128 mid-way, to over 230 at the bright end.
    const auto blackToRed = [](const QImage &frame) {
        const QColor dark = colourAt(frame, 0.02, 0.5);
        const QColor mid = colourAt(frame, 0.5, 0.5);
        const QColor bright = colourAt(frame, 0.98, 0.5);
        for (const QColor &c : {dark, mid, bright}) {
            if (c.green() > 20 || c.blue() > 20)
                return false;
        }
        return dark.red() < 25 && std::abs(mid.red() - 128) < 25 && bright.red() > 230;
    };
    const QImage preview = host.previewUntil(blackToRed);
    EXPECT_TRUE(blackToRed(preview)) << colourAt(preview, 0.5, 0.5).name().toStdString();

    host.apply();
    const ColorParam cp = host.screen->cp();
    EXPECT_EQ(cp.bmap, 1);
    EXPECT_EQ(cp.map1, (colorbase{1, 0, 0}));
    EXPECT_EQ(cp.map2, (colorbase{0, 0, 0}));
    EXPECT_TRUE(blackToRed(host.playedUntil(blackToRed)));
}

} // namespace
