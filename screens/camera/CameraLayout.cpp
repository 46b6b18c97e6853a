/*
 * Lays out the camera screen in points. cameraRows picks row positions from the screen size, and
 * islandForOrientation folds device orientations into three classes. previewFrame and
 * topPanelFrames then use that class to place the preview and the top panel. No state is kept, so
 * each result depends only on its arguments.
 */
#include "screens/camera/CameraLayout.h"

#include "platform/core/AffineTransform.h"

namespace {

constexpr double kPanelHeight = 50;

} // namespace

CameraRows cameraRows(const core::Size &screen)
{
    CameraRows rows;
    // Only a width of exactly 320 counts as narrow. A 320 x 480 screen is short (istall 0, Y 410,
    // P 45) and 320 x 568 is tall (Y 480, P 95). Any other width is tall with Y set 88 above the
    // bottom, so 375 x 667 gives Y 579.
    const bool narrow = screen.width == 320;
    rows.istall = !narrow || screen.height > 500 ? 1 : 0;
    rows.Y = narrow ? (rows.istall == 1 ? 480 : 410) : screen.height - 88;
    rows.P = rows.istall == 1 ? 95 : 45;
    return rows;
}

int islandForOrientation(ui::DeviceOrientation orientation)
{
    switch (orientation) {
    case ui::DeviceOrientation::Portrait:
    case ui::DeviceOrientation::PortraitUpsideDown:
    case ui::DeviceOrientation::FaceUp:
    case ui::DeviceOrientation::FaceDown:
        return 0;
    case ui::DeviceOrientation::LandscapeLeft:
        return 1;
    // LandscapeRight and any value not listed above fall here.
    default:
        return 2;
    }
}

core::Rect previewFrame(int is169, int island, const core::Size &screen, double P)
{
    const double W = screen.width;
    if (is169 == 1) {
        // Wide mode fits a 16:9 band across the width. W 320 gives B 180 and C 70, so the upright
        // band starts at P + 70, and the turned one becomes a 180 x 320 column starting 70 points
        // in.
        const double B = W * 9 / 16;
        const double C = (W - B) / 2;
        return island == 0 ? core::Rect(0, P + C, W, B) : core::Rect(C, P, B, W);
    }
    // Full mode ignores P and island and covers the whole screen. Any other value gets a W x W
    // square at P.
    if (is169 == 2)
        return {0, 0, W, screen.height};
    return {0, P, W, W};
}

TopPanelFrames topPanelFrames(int island, const core::Size &screen)
{
    const double W = screen.width;
    const double H = screen.height;
    const core::Rect upright(0, 0, W, kPanelHeight);
    // An 80-point slot centred across the width: W 320 puts it at x 120.
    const core::Rect time((W - 80) / 2, 0, 80, kPanelHeight);
    const core::Rect light(10, 0, 50, kPanelHeight);
    const core::Rect back(W - 60, 0, 50, kPanelHeight);
    // Portrait, and any value other than 1 or 2, gets the unturned panel across the top.
    if (island != 1 && island != 2)
        return {upright, time, light, back, 0};

    // The panel turns about its middle, which then sits at the right edge (landscape left) or
    // the left edge (the other landscape) halfway down.
    const int turns = island == 1 ? 1 : 3;
    const core::Point centre = island == 1 ? core::Point{W - 25, H / 2} : core::Point{25, H / 2};
    // A quarter turn clockwise (y points down) or three of them, written exactly.
    const core::AffineTransform rotation = turns == 1 ? core::AffineTransform{0, 1, -1, 0, 0, 0}
                                                      : core::AffineTransform{0, -1, 1, 0, 0, 0};
    const core::AffineTransform aboutMiddle = core::concat(
        core::concat(
            core::AffineTransform::makeTranslation(-upright.midX(), -upright.midY()), rotation),
        core::AffineTransform::makeTranslation(centre.x, centre.y));
    // A quarter turn about its own middle makes the panel 50 wide and W tall around the new
    // centre. With W 320, H 480 and island 1 the panel is (270, 80, 50, 320), flush with the right
    // edge.
    const core::Rect panel = aboutMiddle.apply(upright);
    // Children are placed inside the turned panel, in its own coordinates.
    const core::AffineTransform inPanel
        = core::concat(aboutMiddle, core::AffineTransform::makeTranslation(-panel.x(), -panel.y()));
    return {panel, inPanel.apply(time), inPanel.apply(light), inPanel.apply(back), turns};
}
