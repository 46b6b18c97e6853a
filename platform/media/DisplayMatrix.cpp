#include "platform/media/DisplayMatrix.h"

#include <algorithm>
#include <cmath>

namespace media {

core::AffineTransform displayMatrixFor(const core::AffineTransform &stored, core::Size naturalSize)
{
    const double a = std::round(stored.a), b = std::round(stored.b);
    const double c = std::round(stored.c), d = std::round(stored.d);
    // One of the eight: each row and each column holds exactly one unit entry.
    const bool straight = std::abs(a) == 1 && std::abs(d) == 1 && b == 0 && c == 0;
    const bool turned = std::abs(b) == 1 && std::abs(c) == 1 && a == 0 && d == 0;
    if (!straight && !turned)
        return core::AffineTransform::identity();
    const double w = naturalSize.width, h = naturalSize.height;
    // Moves the turned picture's corner nearest the origin onto it.
    const double tx = std::max(0.0, -a * w) + std::max(0.0, -c * h);
    const double ty = std::max(0.0, -b * w) + std::max(0.0, -d * h);
    return {a, b, c, d, tx, ty};
}

} // namespace media
