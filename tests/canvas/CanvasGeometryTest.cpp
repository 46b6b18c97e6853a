/*
 * Checks the canvas ratio table and square placement against fixed numbers. canvasSize gives the
 * pixel size of each of the nine ratios and falls back to 1:1 outside the table. squareWindow
 * gives where a 1920x1080 or a 1080x1920 video lands on the canvas for styles 1 to 7, and an empty
 * result for any other style.
 */
#include "canvas/CanvasRatios.h"
#include "canvas/SquarePlacement.h"

#include <gtest/gtest.h>

namespace {

const core::Size kWide{1920, 1080};
const core::Size kTall{1080, 1920};

} // namespace

TEST(CanvasSize, ShorterSideIs720AndBothSidesEven)
{
    const struct {
        const char *title;
        core::Size canvas;
    } cases[] = {{"1:1", {720, 720}}, {"4:3", {960, 720}}, {"3:4", {720, 960}},
        {"16:9", {1280, 720}}, {"9:16", {720, 1280}}, {"3:2", {1080, 720}}, {"2:3", {720, 1080}},
        {"5:4", {900, 720}}, {"4:5", {720, 900}}};
    // The table must have exactly these nine entries, in this order, each tagged with its own
    // index.
    ASSERT_EQ(ratioItems().size(), std::size(cases));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].title);
        EXPECT_STREQ(ratioItems()[size_t(i)].title, cases[i].title);
        EXPECT_EQ(ratioItems()[size_t(i)].tag, i);
        // For example, 4:3 keeps 720 as the shorter side and gives 720*4/3 = 960 for the longer
        // one.
        EXPECT_EQ(canvasSize(i), cases[i].canvas);
    }
    EXPECT_EQ(canvasSize(9), canvasSize(0)) << "an index outside the table is 1:1";
    EXPECT_EQ(canvasSize(-1), canvasSize(0));
}

TEST(SquarePlacement, EveryStyleOnAWideAndATallVideo)
{
    // On the 720 square, style 1 fits the wide video as 720x405, which becomes 404 when made even,
    // at y = (720-404)/2 = 158. Style 6 fills the square as 1280x720 at x 0, style 5 centres it at
    // -(1280-720)/2 = -280, and style 7 aligns its right edge at -560.
    const struct {
        int style;
        core::Size video;
        core::Rect window;
    } cases[] = {
        {1, kWide, {0, 158, 720, 404}},
        {2, kWide, {36, 178, 648, 364}},
        {3, kWide, {72, 198, 576, 324}},
        {4, kWide, {144, 239, 432, 242}}, // 243 is made even after it was derived
        {5, kWide, {-280, 0, 1280, 720}},
        {6, kWide, {0, 0, 1280, 720}},
        {7, kWide, {-560, 0, 1280, 720}},
        {1, kTall, {158, 0, 404, 720}},
        {2, kTall, {178, 36, 364, 648}},
        {3, kTall, {198, 72, 324, 576}},
        {4, kTall, {239, 144, 242, 432}},
        {5, kTall, {0, -280, 720, 1280}},
        {6, kTall, {0, 0, 720, 1280}},
        {7, kTall, {0, -560, 720, 1280}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
            << "style " << c.style << " on " << c.video.width << "x" << c.video.height);
        EXPECT_EQ(squareWindow(c.style, canvasSize(0), canvasRatio(0), c.video), c.window);
    }
}

TEST(SquarePlacement, FitOfTheCanvasRatioFillsTheCanvasAndOtherStylesPlaceNothing)
{
    // Fit of a 16:9 video on the 16:9 canvas covers the whole 1280x720 canvas.
    EXPECT_EQ(squareWindow(1, canvasSize(3), canvasRatio(3), kWide), core::Rect(0, 0, 1280, 720));
    EXPECT_EQ(squareWindow(5, canvasSize(4), canvasRatio(4), kTall), core::Rect(0, 0, 720, 1280));
    // A wide video on a tall canvas: fit leaves bands above and below, fill crops the sides.
    EXPECT_EQ(squareWindow(1, canvasSize(4), canvasRatio(4), kWide), core::Rect(0, 438, 720, 404));
    // The wide video is scaled to 1280 high, which makes it 2274 wide, and its right edge is
    // aligned: 720 - 2274 = -1554.
    EXPECT_EQ(
        squareWindow(7, canvasSize(4), canvasRatio(4), kWide), core::Rect(-1554, 0, 2274, 1280));
    // Style 0 and styles outside 1 to 7 give an empty window, which converts to false.
    for (int style : {0, 8, -1})
        EXPECT_FALSE(squareWindow(style, canvasSize(0), canvasRatio(0), kWide)) << style;
}
