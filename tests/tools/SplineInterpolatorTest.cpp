/*
 * Samples natural cubic splines through control points; sample(t) covers the whole curve for t
 * from 0 to 1 and clamps outside that range.
 */
#include "tools/SplineInterpolator.h"

#include <gtest/gtest.h>

namespace {

TEST(SplineInterpolator, SamplesTheNaturalSplineThroughThreePoints)
{
    const SplineInterpolator spline({{0, 0}, {0.5, 0.75}, {1, 1}});
    struct Case {
        double t;
        core::Point expected;
    };
    // The natural system gives m1 = -3, so the middle of the first half is 0.375 + 0.25 x 3 / 16 =
    // 0.421875, and by symmetry the middle of the second half is 0.921875.
    const Case cases[] = {
        {0, {0, 0}},
        {0.25, {0.25, 0.421875}},
        {0.5, {0.5, 0.75}},
        {0.75, {0.75, 0.921875}},
        {1, {1, 1}},
        {-1, {0, 0}}, // clamped to the ends
        {2, {1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.t);
        const core::Point p = spline.sample(c.t);
        EXPECT_NEAR(p.x, c.expected.x, 1e-12);
        EXPECT_NEAR(p.y, c.expected.y, 1e-12);
    }
}

TEST(SplineInterpolator, StraightPointsGiveAStraightLine)
{
    const SplineInterpolator spline({{0, 0}, {0.25, 0.25}, {0.5, 0.5}, {1, 1}});
    for (double t : {0.1, 0.4, 0.6, 0.9}) {
        const core::Point p = spline.sample(t);
        EXPECT_NEAR(p.x, p.y, 1e-12) << t;
    }
}

TEST(SplineInterpolator, FourPointsMatchTheSolvedSecondDerivatives)
{
    // y = 0, 1, 0, 1 over unit steps: the natural system gives m1 = -4 and m2 = 4, so the
    // middle of the first step is 0.5 + (0.125 - 0.5) x -4 / 6 = 0.75.
    const SplineInterpolator spline({{0, 0}, {1, 1}, {2, 0}, {3, 1}});
    EXPECT_NEAR(spline.sample(1.0 / 6).y, 0.75, 1e-12);
    // Halfway is the middle of the centre step, where m1 = -4 and m2 = 4 cancel, leaving the
    // chord's 0.5.
    EXPECT_NEAR(spline.sample(0.5).y, 0.5, 1e-12);
}

} // namespace
