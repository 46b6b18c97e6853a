/*
 * Pins the frames CaptureLayout computes for fixed screen sizes, with and without the banner, and
 * the tool preview left beside a panel of a given height. Every value is checked exactly, so any
 * change to the layout arithmetic shows here.
 */
#include "editor/CaptureLayout.h"

#include <gtest/gtest.h>

namespace {

const core::Size kPhone{375, 667};
const core::Size kNarrow{320, 568};

TEST(CaptureLayout, PhoneFramesWithoutAndWithTheBanner)
{
    const CaptureLayout plain = CaptureLayout::reads(kPhone, 0);
    EXPECT_EQ(plain.scrubberFrame, core::Rect(0, 44, 375, 44));
    // The player's height is the screen less 188 points: 667 - 188 = 479.
    EXPECT_EQ(plain.player, core::Rect(0, 98, 375, 479));
    EXPECT_EQ(plain.historyPrc, plain.player);
    EXPECT_EQ(plain.glView, core::Rect(0, 0, 375, 479));
    // The item bar is centred across the width: 375 / 2 = 187.5.
    EXPECT_EQ(plain.itemBarCentre, (core::Point{187.5, 627}));
    EXPECT_EQ(plain.previewGPU, core::Rect(0, 98, 375, 479));
    EXPECT_EQ(plain.sliderStrip, core::Rect(0, 537, 375, 30));
    EXPECT_EQ(plain.btn1, core::Rect(275, 483, 50, 50));
    EXPECT_EQ(plain.btn3, core::Rect(225, 483, 50, 50));

    // The banner lifts the item bar and shrinks the player by its 50 points; the still
    // preview keeps its height until a tool places it.
    const CaptureLayout banner = CaptureLayout::reads(kPhone, 1);
    EXPECT_EQ(banner.itemBarCentre, (core::Point{187.5, 577}));
    EXPECT_EQ(banner.player, core::Rect(0, 98, 375, 429));
    EXPECT_EQ(banner.historyPrc, banner.player);
    EXPECT_EQ(banner.glView.height(), 429);
    EXPECT_EQ(banner.previewGPU, plain.previewGPU);
    // The slider strip moves up by the banner's 50 points as well: 537 - 50 = 487.
    EXPECT_EQ(banner.sliderStrip.y(), 487);
    EXPECT_EQ(banner.btn2, core::Rect(325, 433, 50, 50));
}

TEST(CaptureLayout, NarrowScreenStartsWithASquarePlayer)
{
    EXPECT_EQ(CaptureLayout::initialSquare(kNarrow), core::Rect(0, 44, 320, 320));
    EXPECT_EQ(CaptureLayout::initialGlView(kNarrow), core::Rect(0, 0, 320, 320));
    EXPECT_EQ(CaptureLayout::reads(kNarrow, 0).player, core::Rect(0, 98, 320, 568 - 188));
    EXPECT_EQ(CaptureLayout::initialItemBar(kNarrow), core::Rect(0, 444, 320, 80));
    // The marker is 20 points wide and centred: (320 - 20) / 2 = 150.
    EXPECT_EQ(CaptureLayout::centreMarker(kNarrow), core::Rect(150, 44, 20, 60));
}

TEST(CaptureLayout, ToolPreviewLeavesRoomForThePanel)
{
    struct Case {
        core::Size screen;
        double barheight;
        core::Rect expected;
    };
    const Case cases[] = {
        {kPhone, 110, {10, 98, 355, 449}},
        {kPhone, 205, {10, 98, 355, 354}},
        {kNarrow, 110, {10, 98, 300, 350}},
        {{768, 1024}, 110, {10, 98, 748, 806}},
    };
    // Each preview is inset 10 points at either side and sits 98 from the top, and its height is
    // the screen less 98, the bar and 10: for the phone with bar 110, 667 - 98 - 110 - 10 = 449
    // and 375 - 20 = 355.
    for (const Case &c : cases)
        EXPECT_EQ(CaptureLayout::toolPreview(c.screen, c.barheight), c.expected)
            << c.screen.width << "x" << c.screen.height << " bar " << c.barheight;
}

} // namespace
