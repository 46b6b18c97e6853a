/*
 * Checks the shape-canvas geometry and the overlays built from it: the box a video takes on the
 * scaled canvas for each style, the white mask with a shape cut into it, and the refit of a canvas
 * command into an overlay. That overlay is see-through inside the shape and shows the background
 * picture around it. The last test runs the same refit the way the main screen does after a trim:
 * through the program's factory hooks and an edit history, with one square case and one shape
 * case. Every expected rectangle is a fixed number compared exactly.
 */
#include "canvas/ShapeCanvas.h"
#include "app/AppFactories.h"
#include "canvas/VideoShapeTool.h"
#include "engine/EditCmd.h"
#include "engine/EditCmdHistory.h"
#include "engine/OverlayRefit.h"
#include "tests/canvas/CanvasFixtures.h"

#include <array>
#include <gtest/gtest.h>

namespace {

const core::Size kWideVideo{1920, 1080};
// The tall size is the wide one turned; its case below expects the wide box with x and y, and
// width and height, swapped.
const core::Size kTallVideo{1080, 1920};

// Only the alpha channel is returned, so 0 means the pixel is fully see-through whatever its
// colour.
int alphaAt(const QImage &picture, int x, int y)
{
    return qAlpha(picture.pixel(x, y));
}

// Each channel may differ by up to 3 to absorb rounding from scaling, but the pixel must be fully
// opaque.
bool isColour(const QImage &picture, int x, int y, const QColor &colour)
{
    const QColor c = QColor::fromRgba(picture.pixel(x, y));
    return std::abs(c.red() - colour.red()) <= 3 && std::abs(c.green() - colour.green()) <= 3
        && std::abs(c.blue() - colour.blue()) <= 3 && c.alpha() == 255;
}

} // namespace

TEST(ShapeCanvas, VideoBoxCoversTheScaledCanvasWithPixelsToSpare)
{
    const struct {
        int style;
        core::Size video;
        core::Rect box;
    } cases[] = {
        {1, kWideVideo, {-289, -5, 1298, 730}},
        {2, kWideVideo, {-225, 31, 1170, 658}},
        {7, kWideVideo, {95, 211, 530, 298}},
        {1, kTallVideo, {-5, -289, 730, 1298}},
        {0, kWideVideo, {-289, -5, 1298, 730}}, // styles without a scale of their own use 1
        {9, kWideVideo, {-289, -5, 1298, 730}},
    };
    for (const auto &c : cases) {
        // All cases share one loop, so the trace names the style in any failure.
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        EXPECT_EQ(shapecanvas::videoBox(
                      canvasSize(0), canvasRatio(0), c.video, shapecanvas::styleScale(c.style)),
            c.box);
    }
}

TEST(ShapeMask, ScaledShapeCentredOnWhite)
{
    // At 90 % the scale is widened before the product: 646 rather than 648 on a 720 side.
    const QImage mask = shapecanvas::makeMask({720, 720}, 0.9f, 4); // the rounded square
    ASSERT_EQ(mask.size(), QSize(720, 720));
    auto red = [&mask](int x, int y) { return qRed(mask.pixel(x, y)); };
    // A 646 box centred on 720 leaves a margin of (720 - 646) / 2 = 37, so columns 0 to 36 and 684
    // to 719 lie outside the shape.
    EXPECT_EQ(red(36, 360), 255) << "left of the mask";
    EXPECT_EQ(red(684, 360), 255) << "right of the mask";
    EXPECT_LT(red(360, 360), 10) << "inside the shape";
    EXPECT_LT(red(70, 360), 10) << "the rounded square reaches near its box's edge";

    // An unknown shape number makes makeMask report the file it could not find on stderr; the
    // capture lets the test look for that name.
    testing::internal::CaptureStderr();
    const QImage missing = shapecanvas::makeMask({720, 720}, 0.5f, 40);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("SH041.png"), std::string::npos);
    EXPECT_LT(qRed(missing.pixel(360, 360)), 10) << "an unknown shape leaves its box open";
    EXPECT_EQ(qRed(missing.pixel(100, 100)), 255);
}

TEST(ShapeRefit, CanvasIsOpenInTheShapeAndOpaqueAround)
{
    auto cmd = canvasfixture::canvasCommand(
        1, 0, 2, 89, 0); // 1:1, 90 %, the picture as background, the circle
    // The 1920 x 1080 picture gives the same waterrect as the style-2 wide case of the videoBox
    // test.
    VideoShapeTool::updateCmd_preimg(cmd, canvasfixture::flat(Qt::yellow, {1920, 1080}));
    EXPECT_EQ(cmd->waterrect, core::Rect(-225, 31, 1170, 658));
    ASSERT_EQ(cmd->watermark.size(), QSize(720, 720));
    EXPECT_EQ(alphaAt(cmd->watermark, 360, 360), 0) << "centre of the circle";
    // With the 37-pixel margin of a 646 mask, (5, 5) lies outside the shape, so the background
    // shows there.
    EXPECT_TRUE(isColour(cmd->watermark, 5, 5, Qt::yellow)) << "outside the 646 x 646 mask";
    EXPECT_TRUE(isColour(cmd->watermark, 50, 50, Qt::yellow)) << "corner around the circle";
    EXPECT_EQ(cmd->shapeind, 0);
    EXPECT_EQ(cmd->subtype, 1);
}

TEST(ShapeRefit, StyleNoneUsesTheVideoSize)
{
    auto cmd = canvasfixture::canvasCommand(1, 2, 0, 3, 4);
    VideoShapeTool::updateCmd_preimg(cmd, canvasfixture::flat(Qt::yellow, {200, 100}));
    EXPECT_EQ(cmd->watermark.size(), QSize(200, 100));
    EXPECT_EQ(cmd->waterrect, core::Rect(0, 0, 200, 100));
    EXPECT_EQ(alphaAt(cmd->watermark, 100, 50), 0);
    EXPECT_EQ(cmd->shapeind, 4);
}

// After a trim the main screen re-fits the newest canvas command through the program's hooks:
// each canvas kind by its own rule, to the fresh picture.
TEST(CanvasRefitHooks, TheProgramReFitsSquareAndShapeCommandsByTheirOwnRules)
{
    // The factory's refitters are copied and freshPreview is replaced, so the refit works on a
    // known cyan picture.
    OverlayRefitters refit = appFactories().overlayRefit;
    refit.freshPreview = [] { return canvasfixture::flat(Qt::cyan, {1920, 1080}); };
    const struct {
        int subtype;
        core::Rect window;
    } cases[] = {{0, {0, 158, 720, 404}}, {1, {-225, 31, 1170, 658}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.subtype);
        // A new history per case means lastCmdofType can only find the command pushed in this
        // case.
        EditCmdHistory history;
        history.doCmd(canvasfixture::canvasCommand(c.subtype, 0, c.subtype == 0 ? 1 : 2, 5));
        refitOverlayCommands(history, refit);
        const std::shared_ptr<EditCmd> cmd = history.lastCmdofType(EditCmd::kCanvas);
        EXPECT_EQ(cmd->waterrect, c.window);
        EXPECT_EQ(cmd->watermark.size(), QSize(720, 720));
    }
}
