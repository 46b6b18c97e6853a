/*
 * Derives an output size from the one side the user edited and an aspect ratio, confining that
 * side and the derived one to kMinimum through kLimit where the ratio allows, and maps slider
 * fractions to sides.
 */
#include "canvas/OutputSize.h"

#include <algorithm>
#include <cmath>

namespace {

int nearestInt(float v)
{
    return int(std::round(v));
}

int confined(int side)
{
    return std::clamp(side, OutputSize::kMinimum, OutputSize::kLimit);
}

// A ratio from sizes of zero (or a broken one) would divide by zero: such a ratio counts as
// square.
float usable(float aspect)
{
    return std::isfinite(aspect) && aspect > 0 ? aspect : 1.0f;
}

} // namespace

OutputSize OutputSize::forWidth(int width, float aspect)
{
    const float a = usable(aspect);
    OutputSize size{confined(width), 0};
    // Example: width 1000 at aspect 0.25 gives height 4000, above kLimit, so the height becomes
    // 2048 and the width is derived again as 512.
    size.height = nearestInt(float(size.width) / a);
    if (size.height < kMinimum || size.height > kLimit) {
        size.height = confined(size.height);
        size.width = nearestInt(float(size.height) * a);
    }
    return size;
}

OutputSize OutputSize::forHeight(int height, float aspect)
{
    const float a = usable(aspect);
    OutputSize size{0, confined(height)};
    size.width = nearestInt(float(size.height) * a);
    if (size.width < kMinimum || size.width > kLimit) {
        size.width = confined(size.width);
        size.height = nearestInt(float(size.width) / a);
    }
    return size;
}

int OutputSize::sideAt(float fraction)
{
    // Fraction 0.5 gives 1024; a fraction outside 0 to 1 is not confined here.
    return nearestInt(fraction * float(kLimit));
}
