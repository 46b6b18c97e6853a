/*
 * Tests coverWindowRect, which takes a window rectangle and a video size and returns a rectangle
 * centred on the window that keeps the video's aspect, covers the window and reaches one pixel
 * past it on each side. The first test checks exact results for given cases, and the second checks
 * coverage for a spread of video sizes.
 */
#include "canvas/CoverLayout.h"

#include <gtest/gtest.h>

TEST(CoverLayout, CoversTheWindowKeepingTheVideoAspectWithAPixelToSpare)
{
    // In the wide case, the height covers 400, so the width is 400 × 1280 / 720 ≈ 711.11. The x is
    // then 100 + (400 − 711.11) / 2 − 1 ≈ −56.56, and each size grows by 2.
    struct Case {
        const char *what;
        core::Rect window;
        core::Size video;
        core::Rect expected;
    } cases[] = {
        {"a wide video in a square window overflows left and right", {100, 50, 400, 400},
            {1280, 720}, {100 + (400 - 711.1111f) / 2 - 1, 49, 711.1111f + 2, 402}},
        {"a tall video in a wide window overflows above and below", {10, 20, 300, 100}, {720, 1280},
            {9, 20 + (100 - 533.3333f) / 2 - 1, 302, 533.3333f + 2}},
        {"the window's own aspect fills it exactly", {0, 0, 640, 360}, {1920, 1080},
            {-1, -1, 642, 362}},
        {"a video of no size yet counts as square", {0, 0, 100, 50}, {0, 0}, {-1, -26, 102, 102}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const core::Rect r = coverWindowRect(c.window, c.video);
        EXPECT_FLOAT_EQ(float(r.x()), float(c.expected.x()));
        EXPECT_FLOAT_EQ(float(r.y()), float(c.expected.y()));
        EXPECT_FLOAT_EQ(float(r.width()), float(c.expected.width()));
        EXPECT_FLOAT_EQ(float(r.height()), float(c.expected.height()));
    }
}

TEST(CoverLayout, TheResultAlwaysCoversTheWholeWindow)
{
    const core::Rect window(37, 11, 251, 173);
    for (core::Size video : {core::Size{1, 1}, core::Size{1920, 1080}, core::Size{9, 16},
             core::Size{251, 173}, core::Size{3000, 7}}) {
        const core::Rect r = coverWindowRect(window, video);
        // The 1e-3 slack absorbs float rounding, so the one-pixel margin is still required on
        // every side.
        EXPECT_LE(r.minX(), window.minX() - 1 + 1e-3) << video.width << "x" << video.height;
        EXPECT_LE(r.minY(), window.minY() - 1 + 1e-3) << video.width << "x" << video.height;
        EXPECT_GE(r.maxX(), window.maxX() + 1 - 1e-3) << video.width << "x" << video.height;
        EXPECT_GE(r.maxY(), window.maxY() + 1 - 1e-3) << video.width << "x" << video.height;
    }
}
