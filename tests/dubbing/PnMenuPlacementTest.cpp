#include "dubbing/PnMenuPlacement.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct PlacementCase {
    const char *name;
    core::Size holder;
    core::Rect rect;
    PnArrowDirection direction;
    double arrowPosition;
    core::Point holderOrigin;
    core::Rect frame;
};

void PrintTo(const PlacementCase &c, std::ostream *out)
{
    *out << c.name;
}

// A phone-sized host; the holder of a 240 x 80 sheet is 256 x 96.
const core::Size kHost{375, 667};
const core::Size kSheet{256, 96};

const PlacementCase kPlacements[] = {
    // Near the top: below it, arrow up; pushed right to keep 15 points from the left edge,
    // the arrow still at the rectangle's middle (x 120).
    {"BelowNearTheTop", kSheet, {100, 50, 40, 30}, PnArrowDirection::Up, 105, {0, 12},
        {15, 80, 256, 108}},
    {"AboveNearTheBottom", kSheet, {160, 600, 40, 30}, PnArrowDirection::Down, 128, {0, 0},
        {52, 492, 256, 108}},
    // Near the right edge: pulled left to keep 15 points from it.
    {"AboveAtTheRightEdge", kSheet, {330, 600, 40, 30}, PnArrowDirection::Down, 246, {0, 0},
        {104, 492, 256, 108}},
    {"RightOfATallRectangle", kSheet, {10, 10, 40, 640}, PnArrowDirection::Left, 48, {12, 0},
        {50, 282, 268, 96}},
    {"LeftOfATallRectangle", kSheet, {320, 10, 40, 640}, PnArrowDirection::Right, 48, {0, 0},
        {52, 282, 268, 96}},
    {"CentredWhereNothingFits", kSheet, {100, 10, 175, 640}, PnArrowDirection::None, 0, {0, 0},
        {59.5, 285.5, 256, 96}},
    // Exactly no room below (96 + 12 = 108 is not less than 108): above instead.
    {"NoRoomBelowByAPoint", kSheet, {160, 529, 40, 30}, PnArrowDirection::Down, 128, {0, 0},
        {52, 421, 256, 108}},
    // Wider than the host: the right margin wins over the left one.
    {"WiderThanTheHost", {400, 50}, {100, 50, 40, 30}, PnArrowDirection::Up, 160, {0, 12},
        {-40, 80, 400, 62}},
    // Right of a rectangle near the top: kept 15 points from the host's top.
    {"RightKeptBelowTheTop", kSheet, {10, -600, 40, 1267}, PnArrowDirection::Left, 18.5, {12, 0},
        {50, 15, 268, 96}},
};

class PnMenuPlacementTest : public ::testing::TestWithParam<PlacementCase> { };

TEST_P(PnMenuPlacementTest, PlacesTheBubble)
{
    const PlacementCase &c = GetParam();
    const PnMenuPlacement placement = placePnMenu(c.holder, kHost, c.rect);
    EXPECT_EQ(placement.direction, c.direction);
    EXPECT_DOUBLE_EQ(placement.arrowPosition, c.arrowPosition);
    EXPECT_EQ(placement.holderOrigin, c.holderOrigin);
    EXPECT_EQ(placement.frame, c.frame)
        << placement.frame.x() << ", " << placement.frame.y() << ", " << placement.frame.width()
        << ", " << placement.frame.height();
}

INSTANTIATE_TEST_SUITE_P(PnMenu, PnMenuPlacementTest, ::testing::ValuesIn(kPlacements),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
