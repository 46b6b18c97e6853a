/*
 * Checks the logo placement helpers. Positions 0 to 3 pick the top right, bottom right, top left
 * and bottom left corners, and any other value centres the logo. Size and margin steps 0 to 7 run
 * from 5 % to 40 %; other steps give 10 %. The expected rectangles show the logo fitted, with its
 * aspect kept, into a box that is the size fraction of each canvas side. The logo sits at a margin
 * that is the margin fraction of the canvas's shorter side.
 */
#include "canvas/LogoPlacement.h"

#include <gtest/gtest.h>

TEST(LogoPlacement, PlacesTheLogoAtItsCornerWithItsSizeAndMargin)
{
    // First case traced: the box is 0.4 × 1280 by 0.4 × 720, i.e. 512 × 288, so the square logo
    // becomes 288. The margin is 0.1 × 720 = 72, giving x = 1280 − 72 − 288 = 920 and y = 720 − 72
    // − 288 = 360. The zero-height logo counts as 100 × 1 and fills the 100-wide box at height 1.
    struct Case {
        const char *what;
        core::Size canvas;
        core::Size logo;
        int position;
        int sizeStep;
        int marginStep;
        core::Rect expected;
    } cases[] = {
        {"a sticker at 40 %, margin 10 %, bottom right of a 1280 x 720 canvas", {1280, 720},
            {100, 100}, 1, 7, 1, {920, 360, 288, 288}},
        {"a wide logo at 25 %, margin 25 %, top left of a bare 1920 x 1080 video", {1920, 1080},
            {200, 100}, 2, 4, 4, {270, 270, 480, 240}},
        {"top right, 15 %, margin 5 % (the first choice)", {720, 720}, {128, 128}, 0, 2, 0,
            {720 - 36 - 108, 36, 108, 108}},
        {"bottom left of a tall canvas", {720, 1280}, {128, 128}, 3, 7, 0,
            {36, 1280 - 36 - 288, 288, 288}},
        {"a position past the corners centres the logo", {1000, 500}, {50, 100}, 4, 3, 5,
            {475, 200, 50, 100}},
        {"a negative position centres it too", {1000, 500}, {50, 100}, -1, 3, 5,
            {475, 200, 50, 100}},
        {"size and margin steps out of range are 10 %", {1000, 500}, {100, 100}, 2, 8, -1,
            {50, 50, 50, 50}},
        {"a logo with no height counts as one pixel high", {1000, 500}, {100, 0}, 2, 1, 1,
            {50, 50, 100, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const core::Rect r = logoPlacement(c.canvas, c.logo, c.position, c.sizeStep, c.marginStep);
        // Each side is compared as a float to within a few units in the last place, so float
        // rounding in the arithmetic does not fail the test.
        EXPECT_FLOAT_EQ(float(r.x()), float(c.expected.x()));
        EXPECT_FLOAT_EQ(float(r.y()), float(c.expected.y()));
        EXPECT_FLOAT_EQ(float(r.width()), float(c.expected.width()));
        EXPECT_FLOAT_EQ(float(r.height()), float(c.expected.height()));
    }
}

TEST(LogoPlacement, StepFractionsRunFromFiveToFortyPercent)
{
    const float expected[] = {0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f};
    for (int step = 0; step < 8; ++step)
        EXPECT_FLOAT_EQ(logoStepFraction(step), expected[step]) << step;
    // Steps just outside the range, and one far outside, all fall back to 10 %.
    for (int step : {-1, 8, 100})
        EXPECT_FLOAT_EQ(logoStepFraction(step), 0.10f) << step;
}

TEST(LogoPlacement, ThePlacedPictureIsClearBesideTheLogo)
{
    // The logo is a plain red square with no clear pixels, so any clear pixel in the result lies
    // outside the drawn logo.
    QImage logo(10, 10, QImage::Format_ARGB32);
    logo.fill(qRgb(255, 0, 0));
    // On 200 x 100 at 40 %, 5 % margin, top left: the box is 80 x 40, the logo 40 x 40 at 5, 5.
    const QImage placed
        = placedLogoPicture(logo, {200, 100}, 2, 7, 0).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(placed.size(), QSize(200, 100));
    // Both points lie inside the 40 × 40 logo, which covers pixels 5 through 44.
    EXPECT_EQ(placed.pixel(6, 6), qRgb(255, 0, 0));
    EXPECT_EQ(placed.pixel(43, 43), qRgb(255, 0, 0));
    // The four points lie in the margin, to the right of the logo inside the wider box, below the
    // logo, and at the far corner.
    for (QPoint clear : {QPoint(3, 3), QPoint(46, 20), QPoint(20, 46), QPoint(199, 99)})
        EXPECT_EQ(qAlpha(placed.pixel(clear)), 0) << clear.x() << "," << clear.y();
}
