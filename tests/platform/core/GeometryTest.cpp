/*
 * Checks aspectFitRect, which centres the largest rectangle of a size's shape inside a box, across
 * shapes, float rounding and zero sides. Also checks atLeastTwoByTwo, which raises each side below
 * 2 up to 2.
 */
#include "platform/core/Geometry.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

struct FitCase {
    const char *name;
    Rect box;
    Size size;
    Rect fitted;
};

class AspectFit : public testing::TestWithParam<FitCase> { };

TEST_P(AspectFit, KeepsTheAspectRatioAndCentres)
{
    const FitCase &c = GetParam();
    EXPECT_EQ(aspectFitRect(c.box, c.size), c.fitted);
}

// For Portrait, 1080 x 1920 into 640 x 640 scales by 640/1920 to 360 x 640, centred at x (640 -
// 360) / 2 = 140. For WideIntoTall, 300/1280 scales 720 to 168.75, at y 98 + (350 - 168.75) / 2 =
// 188.625. For ZeroBox, the box becomes 1 x 1 at the origin, so 200 x 100 fits as 1 x 0.5 at y
// 0.25.
INSTANTIATE_TEST_SUITE_P(Cases, AspectFit,
    testing::Values(FitCase{"Portrait", {0, 0, 640, 640}, {1080, 1920}, {140, 0, 360, 640}},
        FitCase{"Landscape", {10, 20, 640, 640}, {1920, 1080}, {10, 160, 640, 360}},
        FitCase{"WideIntoTall", {10, 98, 300, 350}, {1280, 720}, {10, 188.625, 300, 168.75}},
        FitCase{"TallIntoTall", {10, 98, 300, 350}, {720, 1280}, {61.5625, 98, 196.875, 350}},
        FitCase{"SameShape", {10, 98, 300, 350}, {300, 350}, {10, 98, 300, 350}},
        // Single precision: 355 x 720 / 1280 is 199.6875 exactly, 100 / 3 is not.
        FitCase{"NarrowedToFloat", {0, 0, 100, 100}, {300, 100},
            {0, (100 - double(float(100.0 / 3))) / 2, 100, double(float(100.0 / 3))}},
        // A box with a zero side counts as (0, 0, 1, 1); a size with a zero side as 1 x 1.
        FitCase{"ZeroBox", {5, 5, 0, 100}, {200, 100}, {0, 0.25, 1, 0.5}},
        FitCase{"ZeroBoxWide", {10, 98, 0, 350}, {1280, 720}, {0, 0.21875, 1, 0.5625}},
        FitCase{"ZeroSize", {0, 0, 100, 50}, {0, 0}, {25, 0, 50, 50}},
        FitCase{"ZeroSizeInTall", {10, 98, 300, 350}, {0, 0}, {10, 123, 300, 300}}),
    [](const auto &info) { return std::string(info.param.name); });

// Negative sides are raised as well, as -4 shows, while sides of 2 or more are kept unchanged.
TEST(AtLeastTwoByTwo, RaisesOnlyTheSidesBelowTwo)
{
    struct Case {
        Size in;
        Size out;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}},
        {{1, 720}, {2, 720}},
        {{1280, 1.5}, {1280, 2}},
        {{-4, 2}, {2, 2}},
        {{2, 3}, {2, 3}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(atLeastTwoByTwo(c.in), c.out) << c.in.width << " x " << c.in.height;
}

} // namespace
