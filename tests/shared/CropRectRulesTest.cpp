/*
 * Checks the crop rectangle's geometry helpers in shared/CropRectRules: resizing by a dragged
 * handle with an optional ratio and minimum, moving within a limit, the strips that darken the
 * area around the frame, and rounding. Every rectangle is (x, y, width, height), and most cases
 * are table-driven with results compared within kRuleTolerance.
 */
#include "shared/CropRectRules.h"

#include "tests/geometry/RectExpect.h"

#include <gtest/gtest.h>

namespace {

// The tolerance covers expected sizes written to two decimals, such as 106.67 for 60 × 16 / 9.
constexpr double kRuleTolerance = 0.01;

// The edge handles, which only a rectangle with eight handles has, and the minimum of a drag
// that collapses the rectangle; the corners are driven through the control itself
// (CropRectViewTest).
TEST(CropRectRules, ProposeEdgeDragsAndKeepTheMinimum)
{
    // The start rectangle's right edge is at 250 and its bottom at 220.
    const core::Rect start(50, 100, 200, 120);
    const double wide = 9.0 / 16; // height / width of 16:9
    const double tall = 16.0 / 9;
    struct Case {
        const char *name;
        ResizeHandle handle;
        core::Point t;
        double ratio;
        double minimum;
        core::Rect expected;
    };
    // With a ratio the dragged side sets the other: the bottom drawn down 24 gives height 144 and
    // width 144 / (9/16) = 256, and the right edge drawn in 40 gives width 160 and height 90. When
    // the rectangle collapses, the smaller side takes the minimum (60 high gives 106.67 wide).
    // Without an anchor, a left edge taken past the right one moves to x 450 and the width takes
    // the minimum of 100.
    const Case cases[] = {
        {"top edge up", ResizeHandle::TopEdge, {7, -30}, 0, 60, {50, 70, 200, 150}},
        {"left edge in", ResizeHandle::LeftEdge, {40, 9}, 0, 60, {90, 100, 160, 120}},
        {"bottom edge down", ResizeHandle::BottomEdge, {0, 25}, 0, 60, {50, 100, 200, 145}},
        {"right edge out", ResizeHandle::RightEdge, {30, 0}, 0, 60, {50, 100, 230, 120}},
        {"bottom edge with a ratio sets the width", ResizeHandle::BottomEdge, {0, 24}, wide, 60,
            {50, 100, 256, 144}},
        {"right edge with a ratio sets the height", ResizeHandle::RightEdge, {-40, 0}, wide, 60,
            {50, 100, 160, 90}},
        {"edge past the opposite one stops at the minimum", ResizeHandle::LeftEdge, {400, 0}, 0,
            100, {450, 100, 100, 120}},
        {"collapsed wide ratio: 60 high", ResizeHandle::BottomRight, {-300, -300}, wide, 60,
            {50, 100, 106.67, 60}},
        {"collapsed upright ratio: 60 wide", ResizeHandle::BottomRight, {-300, -300}, tall, 60,
            {50, 100, 60, 106.67}},
        {"collapsed square", ResizeHandle::BottomRight, {-300, -300}, 1, 100, {50, 100, 100, 100}},
        {"no handle keeps the current frame", ResizeHandle::None, {30, 30}, 0, 60, {1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is the current frame, which a drag with ResizeHandle::None returns
        // unchanged.
        expectRectNear(cropRectMake(c.handle, start, c.t, c.ratio, c.minimum, {1, 2, 3, 4}),
            c.expected, kRuleTolerance);
    }
}

// A rectangle without a limit step keeps the edges opposite the dragged handle when a drag
// goes past them: it stops at the minimum rather than sliding after the finger.
TEST(CropRectRules, AnchoredMinimumKeepsTheOppositeEdges)
{
    const core::Rect start(50, 100, 200, 120);
    struct Case {
        const char *name;
        ResizeHandle handle;
        core::Point t;
        double ratio;
        core::Rect expected;
    };
    // The opposite edges stay where they are: a left edge dragged 400 right is stopped by the
    // right edge at 250, so the width is 100 at x 150, and a top edge dragged 300 down is stopped
    // by the bottom at 220, so the height is 100 at y 120. The last case drags inward above the
    // minimum, so the result is the plain 20, 10 shift.
    const Case cases[] = {
        {"left edge past the right one", ResizeHandle::LeftEdge, {400, 0}, 0, {150, 100, 100, 120}},
        {"top edge past the bottom one", ResizeHandle::TopEdge, {0, 300}, 0, {50, 120, 200, 100}},
        {"right edge past the left one", ResizeHandle::RightEdge, {-400, 0}, 0,
            {50, 100, 100, 120}},
        {"bottom edge past the top one", ResizeHandle::BottomEdge, {0, -300}, 0,
            {50, 100, 200, 100}},
        {"top-left past the bottom-right", ResizeHandle::TopLeft, {300, 300}, 0,
            {150, 120, 100, 100}},
        {"top-right past the bottom-left", ResizeHandle::TopRight, {-300, 300}, 0,
            {50, 120, 100, 100}},
        {"bottom-left past the top-right", ResizeHandle::BottomLeft, {300, -300}, 0,
            {150, 100, 100, 100}},
        {"top-left collapsed at 1:1", ResizeHandle::TopLeft, {300, 300}, 1, {150, 120, 100, 100}},
        {"an inward drag above the minimum is the plain rule", ResizeHandle::TopLeft, {20, 10}, 0,
            {70, 110, 180, 110}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a minimum of 100 and anchors it at the edges opposite the dragged handle.
        expectRectNear(cropRectMake(c.handle, start, c.t, c.ratio, 100, {1, 2, 3, 4},
                           MinimumAnchor::OppositeEdges),
            c.expected, kRuleTolerance);
    }
}

TEST(CropRectRules, MoveStaysInsideTheLimit)
{
    const core::Rect limit(10, 100, 300, 200);
    struct Case {
        const char *name;
        core::Rect start;
        core::Point t;
        core::Rect expected;
    };
    // The limit spans x 10 to 310 and y 100 to 300: a move toward the bottom right stops at 310 −
    // 100 = 210 and 300 − 80 = 220. A rectangle wider than the limit lines its right edge up with
    // 310, giving x −10, and one taller than the limit lines its bottom up with 300, giving y 70.
    const Case cases[] = {
        {"inside", {60, 130, 100, 80}, {25, -10}, {85, 120, 100, 80}},
        {"towards the top left", {60, 130, 100, 80}, {-200, -200}, {10, 100, 100, 80}},
        {"towards the bottom right", {60, 130, 100, 80}, {500, 500}, {210, 220, 100, 80}},
        {"wider than the limit lines up on the right", {0, 120, 320, 80}, {-5, 0},
            {-10, 120, 320, 80}},
        {"higher than the limit lines up at the bottom", {60, 90, 100, 230}, {0, 30},
            {60, 70, 100, 230}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectRectNear(fixMoveRect(c.start, c.t, limit), c.expected, kRuleTolerance);
    }
}

TEST(CropRectRules, StripsDarkenTheAreaAroundTheRoundedFrame)
{
    const core::Rect whole(0, 88, 375, 499);
    const DimmingStrips strips = dimmingStrips({60.5, 130.4, 200.2, 112.5}, whole);
    // The frame counts as (61, 130, 200, 113): halves away from zero.
    expectRectNear(strips.left, {0, 88, 61, 499}, kRuleTolerance);
    // The left and right strips take the whole height; the right one starts at 61 + 200 = 261 and
    // is 375 − 261 = 114 wide.
    expectRectNear(strips.right, {261, 88, 114, 499}, kRuleTolerance);
    expectRectNear(strips.top, {61, 88, 200, 42}, kRuleTolerance);
    // The top and bottom strips span only the frame's width: the top one runs from 88 to 130, and
    // the bottom one from 130 + 113 = 243 to 587.
    expectRectNear(strips.bottom, {61, 243, 200, 344}, kRuleTolerance);
}

TEST(CropRectRules, NearestRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(nearest(2.5), 3);
    EXPECT_EQ(nearest(-2.5), -3);
    // Only exact halves go up in size: 2.49 rounds to 2.
    EXPECT_EQ(nearest(2.49), 2);
}

} // namespace
