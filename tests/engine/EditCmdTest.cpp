/*
 * Checks that a default EditCmd is all zero and tests its two sizing queries. updateSize gives the
 * canvas picture's size only for canvas commands. updateRect recomputes a canvas command's window
 * from the video size, on an even origin, and returns the window unchanged for other kinds. Every
 * command is built by canvasCommand.
 */
#include "engine/EditCmd.h"

#include <gtest/gtest.h>

namespace {

EditCmd canvasCommand(core::Rect waterrect, QSize picture)
{
    EditCmd cmd;
    cmd.cmdtype = EditCmd::kCanvas;
    cmd.waterrect = waterrect;
    // An empty size leaves watermark null, which the "no canvas picture" case relies on.
    if (!picture.isEmpty())
        cmd.watermark = QImage(picture, QImage::Format_ARGB32_Premultiplied);
    return cmd;
}

TEST(EditCmd, ANewCommandIsAllZero)
{
    const EditCmd cmd;
    EXPECT_EQ(cmd.cmdtype, 0);
    EXPECT_EQ(cmd.trans, (core::AffineTransform{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(cmd.croprc, core::Rect());
    EXPECT_TRUE(cmd.watermark.isNull());
    EXPECT_TRUE(cmd.tmpimg.isEmpty());
    EXPECT_EQ(cmd.cp, ColorParam());
}

TEST(EditCmd, UpdateSizeGivesTheCanvasPictureSizeForCanvasCommandsOnly)
{
    // The 300 x 200 picture, not the 1280 x 720 video, is what a canvas command reports.
    const EditCmd canvas = canvasCommand({}, QSize(300, 200));
    EXPECT_EQ(canvas.updateSize({1280, 720}), (core::Size{300, 200}));

    EditCmd logo = canvas;
    logo.cmdtype = EditCmd::kLogo;
    EXPECT_EQ(logo.updateSize({1280, 720}), (core::Size{1280, 720}));
}

TEST(EditCmd, UpdateRectCoversTheWindowOnAnEvenOrigin)
{
    struct Case {
        const char *what;
        core::Size size;
        core::Rect waterrect;
        QSize picture;
        core::Rect expected;
    };
    // The cases' names state the rules expected of updateRect. For example, an origin of -3.7 must
    // come out as -2, and an odd 57 as 56. A zero-sized video returns the window as it is.
    const Case cases[] = {
        {"wide video in a square window", {1280, 720}, {100, 50, 400, 400}, {800, 600},
            {-54, 50, 713.1111, 402}},
        {"tall video in a square window", {720, 1280}, {0, 0, 400, 400}, {800, 600},
            {0, -154, 402, 713.1111}},
        {"negative origin truncates toward zero first", {100, 200}, {-3.7, 0, 100, 100}, {800, 600},
            {-2, -50, 102, 202}},
        {"odd origin drops to even", {100, 100}, {57, 0, 100, 100}, {800, 600}, {56, 0, 102, 102}},
        {"equal aspect fills the width", {200, 100}, {0, 0, 400, 200}, {800, 600},
            {0, 0, 402, 202}},
        {"zero-width window means the whole picture", {100, 100}, {10, 20, 0, 50}, {300, 200},
            {0, -50, 302, 302}},
        {"no canvas picture: the video's own size is the box", {640, 360}, {10, 20, 0, 50}, {},
            {0, 0, 642, 362}},
        {"zero-sized video is placed as the box", {0, 0}, {10, 20, 30, 40}, {800, 600},
            {10, 20, 30, 40}},
    };
    for (const Case &c : cases) {
        const core::Rect r = canvasCommand(c.waterrect, c.picture).updateRect(c.size);
        // Origins are compared exactly. Sizes get 1e-4 of slack because they can be fractions such
        // as 713.1111.
        EXPECT_EQ(r.x(), c.expected.x()) << c.what;
        EXPECT_EQ(r.y(), c.expected.y()) << c.what;
        EXPECT_NEAR(r.width(), c.expected.width(), 1e-4) << c.what;
        EXPECT_NEAR(r.height(), c.expected.height(), 1e-4) << c.what;
    }
}

TEST(EditCmd, UpdateRectKeepsTheSizeRoundedThroughFloat)
{
    const core::Rect r = canvasCommand({100, 50, 400, 400}, {800, 600}).updateRect({1280, 720});
    // Exact equality holds only if the width 1280 * 400 / 720 is rounded to float before the 2 is
    // added.
    EXPECT_EQ(r.width(), double(float(1280.0 * 400 / 720) + 2.0f));
}

TEST(EditCmd, UpdateRectLeavesTheWindowOfOtherKindsUntouched)
{
    for (int kind :
        {EditCmd::kCrop, EditCmd::kTransform, EditCmd::kLogo, EditCmd::kTrim, EditCmd::kColor, 0}) {
        // The zero window width would mean "whole picture" for a canvas. Here it must survive
        // untouched, also for kind 0.
        EditCmd cmd = canvasCommand({1.5, 2, 0, 4}, {800, 600});
        cmd.cmdtype = kind;
        EXPECT_EQ(cmd.updateRect({1280, 720}), core::Rect(1.5, 2, 0, 4)) << "kind " << kind;
    }
}

} // namespace
