/*
 * Checks OutputSize::forWidth and forHeight. The changed side and an aspect ratio of width over
 * height give the other side, rounded to the nearest pixel. The sides are then held within 128 to
 * 2048, scaling both together. A ratio of zero or infinity counts as square.
 */
#include "canvas/OutputSize.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(OutputSize, ASideChangeKeepsTheRatioWithinTheLimits)
{
    struct Case {
        const char *name;
        bool width; // the width changed, else the height
        int side;
        float aspect;
        OutputSize expected;
    };
    const Case cases[] = {
        {"width within the limits", true, 300, 1.5f, {300, 200}},
        {"height rounds halves up", true, 301, 1.5f, {301, 201}},
        {"height below 128 raises both", true, 128, 1.5f, {192, 128}},
        {"height above 2048 lowers both", true, 2048, 0.5f, {1024, 2048}},
        {"a very wide ratio leaves the width past the limit", true, 2048, 20, {2560, 128}},
        {"127 becomes 128", true, 127, 1, {128, 128}},
        {"past 2048 becomes 2048", true, 3000, 1, {2048, 2048}},
        {"height change", false, 200, 1.5f, {300, 200}},
        {"width below 128 from the height", false, 100, 2, {256, 128}},
        {"width above 2048 from the height", false, 1500, 2, {2048, 1024}},
        {"no ratio counts as square", true, 300, 0, {300, 300}},
        {"an endless ratio counts as square", false, 300, std::numeric_limits<float>::infinity(),
            {300, 300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OutputSize size = c.width ? OutputSize::forWidth(c.side, c.aspect)
                                        : OutputSize::forHeight(c.side, c.aspect);
        EXPECT_EQ(size.width, c.expected.width);
        EXPECT_EQ(size.height, c.expected.height);
    }
}

} // namespace
