#include "platform/core/AffineTransform.h"

#include <gtest/gtest.h>
#include <numbers>

using namespace core;

namespace {

struct StepCase {
    const char *name;
    AffineTransform transform;
    Point in;
    Point expected;
};

// Transforms written as lists of steps in the order they act on a point.
std::vector<StepCase> stepCases()
{
    const double quarter = std::numbers::pi / 2;
    return {
        {"translate", AffineTransform::makeTranslation(10, -4), {1, 2}, {11, -2}},
        {"scale then translate",
         concat(AffineTransform::makeScale(2, 3), AffineTransform::makeTranslation(5, 0)),
         {1, 1},
         {7, 3}},
        {"translate then scale",
         concat(AffineTransform::makeTranslation(5, 0), AffineTransform::makeScale(2, 3)),
         {1, 1},
         {12, 3}},
        // A quarter turn with y down: the x axis turns onto the y axis (clockwise on screen).
        {"quarter turn", AffineTransform::makeRotation(quarter), {1, 0}, {0, 1}},
        // Turn a 1280x720 picture a quarter: rotate, then move it back into view.
        {"quarter turn into view",
         concat(AffineTransform::makeRotation(quarter), AffineTransform::makeTranslation(720, 0)),
         {1280, 720},
         {0, 1280}},
        // Mirror left-right inside a 100-wide picture.
        {"mirror", concat(AffineTransform::makeScale(-1, 1), AffineTransform::makeTranslation(100, 0)),
         {30, 7},
         {70, 7}},
        // Member helpers act before the transform they are called on.
        {"translated acts first", AffineTransform::makeScale(2, 2).translated(1, 1), {0, 0}, {2, 2}},
    };
}

TEST(AffineTransform, StepsActInOrder)
{
    for (const StepCase &c : stepCases()) {
        const Point p = c.transform.apply(c.in);
        EXPECT_NEAR(p.x, c.expected.x, 1e-9) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, 1e-9) << c.name;
    }
}

TEST(AffineTransform, InvertUndoesTheTransform)
{
    const AffineTransform t = concat(AffineTransform::makeRotation(0.3),
                                     AffineTransform::makeTranslation(4, 9)).scaled(2, 0.5);
    const Point p = t.inverted().apply(t.apply(Point{3, -8}));
    EXPECT_NEAR(p.x, 3, 1e-9);
    EXPECT_NEAR(p.y, -8, 1e-9);
    const AffineTransform singular = AffineTransform::makeScale(0, 1);
    EXPECT_EQ(singular.inverted(), singular);
}

TEST(AffineTransform, RectAndSizeMapping)
{
    const AffineTransform t = concat(AffineTransform::makeRotation(std::numbers::pi / 2),
                                     AffineTransform::makeTranslation(720, 0));
    const Rect r = t.apply(Rect(0, 0, 1280, 720));
    EXPECT_NEAR(r.x(), 0, 1e-9);
    EXPECT_NEAR(r.y(), 0, 1e-9);
    EXPECT_NEAR(r.width(), 720, 1e-9);
    EXPECT_NEAR(r.height(), 1280, 1e-9);
    const Size s = t.apply(Size{1280, 720});
    EXPECT_NEAR(s.width, -720, 1e-9);
    EXPECT_NEAR(s.height, 1280, 1e-9);
}

TEST(Rect, IntersectionAndStandardized)
{
    EXPECT_EQ(Rect(10, 10, -5, -5).standardized(), Rect(5, 5, 5, 5));
    EXPECT_EQ(Rect(0, 0, 10, 10).intersection(Rect(5, 5, 10, 10)), Rect(5, 5, 5, 5));
    EXPECT_TRUE(Rect(0, 0, 1, 1).intersection(Rect(2, 2, 1, 1)).isEmpty());
}

} // namespace
