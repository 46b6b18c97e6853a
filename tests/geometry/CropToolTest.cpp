#include "editor/QKTabBar.h"
#include "geometry/VideoRegionCropTool.h"
#include "shared/NResizeControl.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/geometry/ToolScreen.h"

#include "tests/geometry/RectExpect.h"

#include <gtest/gtest.h>

namespace {

// The still a 1920 x 1080 video gives; the tools' preview shows it 355 points wide.
const QSize kCropStill(1920, 1080);
// Single-precision mapping of points to pixels loses a little.
constexpr double kCropPixelTolerance = 0.5;

struct CropScreen : ToolScreen<VideoRegionCropTool> {
    explicit CropScreen(QSize still = kCropStill)
        : ToolScreen(still)
    {
    }

    // A finger on a corner of the crop rectangle moving by `by`.
    bool dragCorner(NResizeControl *corner, QPoint by) const
    {
        const QPoint middle(NResizeControl::kSize / 2, NResizeControl::kSize / 2);
        return corner && userinput::drag(corner, middle, middle + by);
    }
};

TEST(CropTool, ApplyingAtOnceCropsTheWholePicture)
{
    CropScreen screen;
    ASSERT_NE(screen.tool->pc, nullptr);
    const std::shared_ptr<EditCmd> cmd = screen.editor.apply();
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->cmdtype, EditCmd::kCrop);
    EXPECT_EQ(cmd->beforeds, (core::Size{1920, 1080}));
    expectRectNear(cmd->croprc, {0, 0, 1920, 1080}, kCropPixelTolerance);
}

TEST(CropTool, ARatioMakesTheLargestCentredRegionOfIt)
{
    struct Case {
        long long tag;
        double keptRatio; // height / width, 0 for free
        core::Rect region;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 1920, 1080}}, // "Custom"
        {1, 1080.0 / 1920, {0, 0, 1920, 1080}}, // "Original"
        {2, 1, {420, 0, 1080, 1080}}, // "1:1"
        {5, 9.0 / 16, {0, 0, 1920, 1080}}, // "16:9"
        {6, 16.0 / 9, {656.25, 0, 607.5, 1080}}, // "9:16"
        {10, 5.0 / 4, {528, 0, 864, 1080}}, // "4:5"
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag);
        CropScreen screen;
        // A first choice, so "Custom" and "Original" have something to reset.
        ASSERT_TRUE(tapItemBar(screen.tool->tabbar, 3));
        ASSERT_TRUE(tapItemBar(screen.tool->tabbar, c.tag));
        EXPECT_NEAR(screen.tool->pc->fixedAspectRatio, c.keptRatio, 0.001);
        expectRectNear(screen.tool->getcroprc(), c.region, kCropPixelTolerance);
    }
}

TEST(CropTool, CornerDragsKeepTheChosenRatioInsideThePicture)
{
    CropScreen screen;
    ASSERT_TRUE(tapItemBar(screen.tool->tabbar, 2)); // "1:1"
    // Out past the picture's corner: the square cannot grow, it is as high as the picture.
    ASSERT_TRUE(screen.dragCorner(screen.tool->pc->bottomRightCornerView, {60, 60}));
    expectRectNear(screen.tool->getcroprc(), {420, 0, 1080, 1080}, kCropPixelTolerance);
    // In by 100 points of the 199.6875 the picture is high: the top-left corner stays.
    ASSERT_TRUE(screen.dragCorner(screen.tool->pc->bottomRightCornerView, {-100, -30}));
    const double side = 1080 * (199.6875 - 100) / 199.6875;
    expectRectNear(screen.tool->getcroprc(), {420, 0, side, side}, kCropPixelTolerance);
}

TEST(CropTool, TheRegionScalesWithTheDisplayedPicture)
{
    CropScreen screen;
    // Free: the left edge in by 100 of the 355 points the picture is wide, the top down by 50
    // of its 199.6875.
    ASSERT_TRUE(screen.dragCorner(screen.tool->pc->topLeftCornerView, {100, 50}));
    const double x = 1920 * 100 / 355.0;
    const double y = 1080 * 50 / 199.6875;
    expectRectNear(screen.tool->getcroprc(), {x, y, 1920 - x, 1080 - y}, kCropPixelTolerance);
    const std::shared_ptr<EditCmd> cmd = screen.editor.apply();
    ASSERT_NE(cmd, nullptr);
    expectRectNear(cmd->croprc, {x, y, 1920 - x, 1080 - y}, kCropPixelTolerance);
}

TEST(CropTool, ARegionBelowTwoPixelsIsNotApplied)
{
    // 8 x 6 pixels shown 355 points wide: the 60-point minimum is 1.4 pixels.
    CropScreen screen(QSize(8, 6));
    ASSERT_TRUE(screen.dragCorner(screen.tool->pc->bottomRightCornerView, {-330, -250}));
    EXPECT_LT(screen.tool->getcroprc().width(), 2);
    EXPECT_EQ(screen.editor.apply(), nullptr);
    EXPECT_FALSE(screen.editor.cmd()->canUndo());
}

TEST(CropTool, ClosingTakesTheRectangleAndThePanelAway)
{
    CropScreen screen;
    QPointer<NCropRectView> rect = screen.tool->pc.data();
    QPointer<QWidget> strip = rect ? rect->backviewl.data() : nullptr;
    QPointer<QWidget> panel = screen.tool->panel1.data();
    ASSERT_TRUE(rect && strip && panel);
    screen.editor.cancel();
    testsupport::runDeferredDeletes();
    EXPECT_TRUE(rect.isNull());
    EXPECT_TRUE(strip.isNull());
    EXPECT_TRUE(panel.isNull());
    EXPECT_FALSE(screen.editor.cmd()->canUndo());
}

} // namespace
