/*
 * Shrinks a picture size to fit a longest-side limit.
 */
#include "platform/media/MediaLimits.h"

#include <algorithm>
#include <cmath>

namespace media {

core::Size cappedPictureSize(core::Size size, int limit)
{
    const double longest = std::max(size.width, size.height);
    if (longest <= limit)
        return size;
    // For 10000 x 5000 under 8192, the scale is 0.8192, giving 8192 x 4096.
    const double scale = limit / longest;
    return {std::max(1.0, std::floor(size.width * scale)),
        std::max(1.0, std::floor(size.height * scale))};
}

} // namespace media
