/*
 * Checks that VideoSquareTool fits a size centred into the editor's preview rectangle, keeping its
 * aspect, through three routes. getrc uses dstimg, getrc2 uses the editor's isc, and getrc0 uses
 * orgsize. All three must agree on every case. RectEditor answers prc and isc from two plain
 * fields and returns empty or null for every other query. Without an editor the box is the unit
 * square.
 */
#include "canvas/VideoSquareTool.h"
#include "editor/ToolEditor.h"
#include "engine/EditCmdHistory.h"

#include <gtest/gtest.h>

namespace {

// An editor that is nothing but a preview rectangle and a still size.
class RectEditor : public ToolEditor {
public:
    QWidget *rootView() override { return view(); }
    QImage preview() const override { return {}; }
    gpu::ImageView *previewGPU() const override { return nullptr; }
    core::Rect prc() const override { return rect; }
    core::Size isc() const override { return still; }
    ColorParam cp() const override { return {}; }
    EditCmdHistory *cmd() const override { return nullptr; }
    ui::NavigationBar *bar() const override { return nullptr; }
    ui::ImageView *previewImg() const override { return nullptr; }
    void repreview() override { }

    // The test sets rect and still before building the tool; prc returns rect and isc returns
    // still.
    core::Rect rect;
    core::Size still;
};

} // namespace

// Wide case traced: 355 / 1280 = 0.27734375, so the height is 720 × that = 199.6875 and y = 98 +
// (429 − 199.6875) / 2 = 212.65625. A box with no width or height falls back to the unit square:
// 1280 × 720 in 1 × 1 is 0.5625 high at y 0.21875. A size with either side zero fits as a square.
TEST(FittingRect, CanvasStillAndVideoFitCentredIntoThePreview)
{
    const struct {
        const char *what;
        core::Rect prc;
        core::Size size; // dstimg for getrc, isc for getrc2, orgsize for getrc0
        core::Rect fitted;
    } cases[] = {
        {"square canvas in a tall box", {10, 98, 355, 429}, {720, 720}, {10, 135, 355, 355}},
        {"wide canvas", {10, 98, 355, 429}, {1280, 720}, {10, 212.65625, 355, 199.6875}},
        {"tall canvas", {10, 98, 355, 429}, {720, 1280}, {66.84375, 98, 241.3125, 429}},
        {"box with no width", {10, 98, 0, 429}, {720, 720}, {0, 0, 1, 1}},
        {"box with no height", {10, 98, 355, 0}, {1280, 720}, {0, 0.21875, 1, 0.5625}},
        {"no picture", {10, 98, 355, 429}, {0, 0}, {10, 135, 355, 355}},
        {"picture with no height", {0, 0, 100, 50}, {640, 0}, {25, 0, 50, 50}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RectEditor editor;
        editor.rect = c.prc;
        editor.still = c.size;
        VideoSquareTool tool(&editor);
        // A QImage cannot be built with a zero side, so those cases give a null dstimg, which
        // getrc treats as no picture.
        tool.dstimg = c.size.width > 0 && c.size.height > 0
            ? QImage(int(c.size.width), int(c.size.height), QImage::Format_ARGB32)
            : QImage();
        tool.orgsize = c.size;
        EXPECT_EQ(tool.getrc(), c.fitted);
        EXPECT_EQ(tool.getrc2(), c.fitted);
        EXPECT_EQ(tool.getrc0(), c.fitted);
    }
}

// 200 × 100 in the unit square is 1 × 0.5, centred at y = (1 − 0.5) / 2 = 0.25.
TEST(FittingRect, WithoutAnEditorTheBoxIsTheUnitSquare)
{
    VideoSquareTool tool;
    tool.dstimg = QImage(200, 100, QImage::Format_ARGB32);
    EXPECT_EQ(tool.getrc(), core::Rect(0, 0.25, 1, 0.5));
}
