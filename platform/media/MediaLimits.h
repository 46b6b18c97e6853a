#pragma once

#include "platform/core/Geometry.h"

#include <cstdint>

namespace media {

// What the media layer refuses or scales down. Numbers outside these are damaged or crafted
// files, not video: honouring them would run an export for days or allocate gigabytes for one
// picture.
namespace limits {

// Media longer than a day.
constexpr double kMaximumDurationSeconds = 24.0 * 60 * 60;
// Frame rates a video track may state.
constexpr double kMinimumFrameRate = 1;
constexpr double kMaximumFrameRate = 1000;
// The longest side of a picture that is rendered, exported or made into an image.
constexpr int kMaximumPictureSide = 8192;

// Pictures above full HD (1920 x 1088). Each frame of one held by the decoder, the encoder or
// an export costs enough memory that they hold fewer of them.
constexpr int64_t kLargePicturePixels = 1920 * 1088;
// Pictures up to 640 x 480, which one thread decodes far faster than they play.
constexpr int64_t kSmallPicturePixels = 640 * 480;

} // namespace limits

inline bool isLargePicture(int64_t width, int64_t height)
{
    return width * height > limits::kLargePicturePixels;
}

inline bool isSmallPicture(int64_t width, int64_t height)
{
    return width * height <= limits::kSmallPicturePixels;
}

// `size` scaled down, keeping its shape, until no side is longer than the limit; unchanged when
// it fits. Sides are whole pixels, at least 1.
core::Size cappedPictureSize(core::Size size, int limit = limits::kMaximumPictureSide);

} // namespace media
