#include "geometry/RatioRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How far a side may fall short of a whole pixel and still count as reaching it.
constexpr double kPixelSlack = 1e-3;

double nearestEven(double v)
{
    return std::max(2.0, 2 * std::round(v / 2));
}

double evenFloor(double v)
{
    return std::max(2.0, 2 * std::floor((v + kPixelSlack) / 2));
}

// The start of a side of `length` centred on `middle`, in whole pixels inside [0, limit].
double placed(double middle, double length, double limit)
{
    const double last = std::max(0.0, std::floor(limit + kPixelSlack) - length);
    return std::clamp(std::round(middle - length / 2), 0.0, last);
}

} // namespace

core::Rect ratioRegion(const core::Rect &region, double aspect, core::Size picture)
{
    if (aspect <= 0)
        return region;
    const double widest = evenFloor(picture.width), tallest = evenFloor(picture.height);
    const auto fits = [&](core::Size s) { return s.width <= widest && s.height <= tallest; };
    // Even sides next to the region's, each with the other side of the ratio made even: the
    // one nearest the region that fits in the picture.
    const double h = evenFloor(region.height()), w = evenFloor(region.width());
    const core::Size candidates[]
        = {{nearestEven(h * aspect), h}, {nearestEven((h + 2) * aspect), h + 2},
            {w, nearestEven(w / aspect)}, {w + 2, nearestEven((w + 2) / aspect)}};
    core::Size size;
    double nearest = std::numeric_limits<double>::max();
    for (const core::Size &c : candidates) {
        const double off
            = std::abs(c.width - region.width()) + std::abs(c.height - region.height());
        if (fits(c) && off < nearest) {
            size = c;
            nearest = off;
        }
    }
    // A picture of an odd side may leave none of them room: smaller ones, until one fits.
    for (double side = h; size.width == 0 && side >= 2; side -= 2) {
        const core::Size c{nearestEven(side * aspect), side};
        if (fits(c))
            size = c;
    }
    if (size.width == 0)
        return region;
    return core::Rect(placed(region.midX(), size.width, picture.width),
        placed(region.midY(), size.height, picture.height), size.width, size.height);
}
