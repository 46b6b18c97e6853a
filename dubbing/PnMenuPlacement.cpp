/*
 * Works out where a pop-over sits in its host. placePnMenu tries below, above, right of and left
 * of the target rectangle in turn. On the first side where the holder plus its arrow strip fits,
 * it centres the holder on the rectangle's middle along that side, clamped by keptInside. The
 * arrow tip offset is then that middle's distance from the clamped start.
 */
#include "dubbing/PnMenuPlacement.h"

namespace {

constexpr double kArrow = 12;
constexpr double kMargin = 15;

// The start of a bubble of `length` centred on `middle`, kept `kMargin` from both ends of a
// side `available` long (the far end winning when both cannot be kept).
double keptInside(double middle, double length, double available)
{
    // Example: middle 20, length 100, available 300 gives start -30, raised to 15; then 15 + 100 +
    // 15 = 130 is within 300, so 15 stays. With available 120 the second test gives 120 - 100 - 15
    // = 5, inside the near margin.
    double start = middle - length / 2;
    if (start < kMargin)
        start = kMargin;
    if (start + length + kMargin > available)
        start = available - length - kMargin;
    return start;
}

} // namespace

PnMenuPlacement placePnMenu(core::Size holder, core::Size host, const core::Rect &rect)
{
    const double w = holder.width, h = holder.height;
    const double x = rect.x(), y = rect.y(), rw = rect.width(), rh = rect.height();
    const double xm = x + rw / 2, ym = y + rh / 2;
    PnMenuPlacement placement;
    // The free height below the rectangle is the host height minus the rectangle's bottom; the
    // test is strict, so an exact fit falls through to the next side.
    if (h + kArrow < host.height - (y + rh)) {
        const double left = keptInside(xm, w, host.width);
        placement.direction = PnArrowDirection::Up;
        // Example: rectangle x 0, width 40 gives xm 20; left is clamped to 15, so the tip sits 5
        // from the frame's left edge.
        placement.arrowPosition = xm - left;
        // The arrow strip takes the frame's top kArrow points, so the holder starts below it; for
        // Down the strip is at the bottom and the origin stays at zero.
        placement.holderOrigin = {0, kArrow};
        placement.frame = core::Rect(left, y + rh, w, h + kArrow);
    } else if (h + kArrow < y) {
        const double left = keptInside(xm, w, host.width);
        placement.direction = PnArrowDirection::Down;
        placement.arrowPosition = xm - left;
        placement.frame = core::Rect(left, y - (h + kArrow), w, h + kArrow);
    } else if (w + kArrow < host.width - (x + rw)) {
        const double top = keptInside(ym, h, host.height);
        placement.direction = PnArrowDirection::Left;
        placement.arrowPosition = ym - top;
        placement.holderOrigin = {kArrow, 0};
        placement.frame = core::Rect(x + rw, top, w + kArrow, h);
    } else if (w + kArrow < x) {
        const double top = keptInside(ym, h, host.height);
        placement.direction = PnArrowDirection::Right;
        placement.arrowPosition = ym - top;
        placement.frame = core::Rect(x - (w + kArrow), top, w + kArrow, h);
    } else {
        // The holder is centred in the host with a frame of exactly its size, and direction None
        // with arrowPosition 0 left at their defaults.
        placement.frame = core::Rect((host.width - w) / 2, (host.height - h) / 2, w, h);
    }
    return placement;
}
