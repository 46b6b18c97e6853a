/*
 * Computes the main screen's view frames, in points, from the screen size and from whether the ad
 * banner takes part in the layout. Each function is a plain calculation with no state. The initial
 * functions give the frames that views are built with. reads gathers the frames used after layout
 * into one struct and takes the item bar's centre from tabbarCentre, so the two always agree.
 */
#include "editor/CaptureLayout.h"

namespace {

// Rounds through float and back, so a fractional width comes out as the nearest float value
// widened to double.
double single(double v)
{
    return static_cast<float>(v);
}

// Any nonzero showads counts as the banner being shown and reserves 50 points; zero reserves
// nothing.
double banner(int showads)
{
    return showads ? CaptureLayout::kBannerAllowance : 0;
}

} // namespace

core::Rect CaptureLayout::initialSquare(core::Size screen)
{
    const double w = single(screen.width);
    return {0, kBarHeight, w, w};
}

core::Rect CaptureLayout::initialGlView(core::Size screen)
{
    const double w = single(screen.width);
    return {0, 0, w, w};
}

core::Rect CaptureLayout::initialItemBar(core::Size screen)
{
    return {0, screen.height - 124, single(screen.width), kItemBarHeight};
}

core::Rect CaptureLayout::initialSliderStrip(core::Size screen)
{
    return {0, screen.height - 174, single(screen.width), 30};
}

core::Rect CaptureLayout::centreMarker(core::Size screen)
{
    return {single(screen.width) / 2 - 10, kBarHeight, 20, 60};
}

core::Rect CaptureLayout::navigationBar(core::Size screen)
{
    return {0, 0, single(screen.width), kBarHeight};
}

core::Rect CaptureLayout::scrubber(core::Size screen)
{
    return {0, 0, single(screen.width), kBarHeight};
}

core::Point CaptureLayout::tabbarCentre(core::Size screen, int showads)
{
    // On a 667-point screen with the banner shown, y is 667 - 40 - 50 = 577.
    return {single(screen.width) / 2, screen.height - 40 - banner(showads)};
}

CaptureLayout CaptureLayout::reads(core::Size screen, int showads)
{
    const double w = single(screen.width);
    const double h = screen.height;
    const double b = banner(showads);
    // 188: navigation bar, scrubber, item bar and a 20-point gap.
    const double playerHeight = single(h - b - 188);
    CaptureLayout layout;
    layout.historyPrc = {0, 98, w, playerHeight};
    layout.player = {0, 98, w, playerHeight};
    layout.glView = {0, 0, w, playerHeight};
    layout.previewGPU = {0, 98, w, single(h - 188)};
    layout.scrubberFrame = {0, kBarHeight, w, kBarHeight};
    layout.itemBarCentre = tabbarCentre(screen, showads);
    layout.sliderStrip = {0, h - 130 - b, w, 30};
    // The buttons' top edge: on an 812-point screen with no banner it is 628, so the 50-point
    // buttons end 4 points above the slider strip at 682.
    const double top = h - 184 - b;
    layout.btn1 = {w - 100, top, 50, 50};
    layout.btn2 = {w - 50, top, 50, 50};
    layout.btn3 = {w - 150, top, 50, 50};
    return layout;
}

core::Rect CaptureLayout::toolPreview(core::Size screen, double barheight)
{
    // Ten-point margins at the sides; on a 667-point screen with a 100-point panel, the height is
    // 667 - 88 - 100 - 20 = 459.
    return {10, 98, single(screen.width - 20), single(screen.height - 88 - barheight - 20)};
}
