#include "engine/EditCmdHistory.h"
#include "engine/VideoItem.h"
#include "tests/ClipFixtures.h"

#include <gtest/gtest.h>

using core::Rect;
using core::Size;

// An item built at an asked size renders exactly that size. Where the asked shape differs
// from the picture's by more than rounding, the picture is scaled alike on both axes to fill
// it and centred, its overflow cut off; a near match is stretched to fit exactly.
TEST(AskedRenderSize, APictureOfAnotherShapeFillsTheSizeUniformlyAndCentred)
{
    // A 16:9 picture 480 high is this wide.
    const double wide = 480.0 * 16 / 9;
    const struct {
        int w, h;
        Size asked;
        Rect placed; // where the whole source picture lands in the render
    } cases[] = {
        {1280, 720, {480, 480}, {(480 - wide) / 2, 0, wide, 480}},
        {720, 1280, {480, 480}, {0, (480 - wide) / 2, 480, wide}},
        {100, 75, {480, 480}, {-80, 0, 640, 480}},
        {490, 480, {480, 480}, {-5, 0, 490, 480}}, // 2.1 % wider: filled
        {488, 480, {480, 480}, {0, 0, 480, 480}}, // 1.7 % wider: stretched
        {480, 480, {480, 480}, {0, 0, 480, 480}},
        {320, 240, {640, 480}, {0, 0, 640, 480}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EditCmdHistory history;
        const auto item = history.applycmdVideo2_ss(
            media::Asset::fromFile(testsupport::sizedClip(c.w, c.h)), c.asked);
        ASSERT_TRUE(item && item->videoComposition);
        EXPECT_EQ(item->renderSize, c.asked);
        EXPECT_EQ(item->videoComposition->renderSize, c.asked);
        const Rect placed = item->videoComposition->instructions.front()
                                ->layerInstructions.front()
                                ->transformAt(core::MediaTime::zero())
                                .apply(Rect{0, 0, double(c.w), double(c.h)});
        EXPECT_NEAR(placed.x(), c.placed.x(), 1e-6);
        EXPECT_NEAR(placed.y(), c.placed.y(), 1e-6);
        EXPECT_NEAR(placed.width(), c.placed.width(), 1e-6);
        EXPECT_NEAR(placed.height(), c.placed.height(), 1e-6);
    }
}
