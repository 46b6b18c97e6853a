#pragma once

#include "platform/core/Geometry.h"

#include <vector>

// The arithmetic of the thumbnail strip, kept apart from the widget so it can be checked
// without a window.
namespace scrubber {

// At most this many thumbnails, whatever the length of the clip.
constexpr int kMaxThumbnails = 200;

// The thumbnails one clip gets: how many, the step between them in seconds, and the time of
// each in seconds. Empty (count 0) for a clip shorter than one second.
struct ThumbnailPlan {
    int count = 0;
    float step = 1.0f;
    std::vector<float> times;
};

// One thumbnail per whole second, at most kMaxThumbnails; a clip that is not a whole number of
// seconds long spreads its thumbnails evenly over the whole duration.
ThumbnailPlan thumbnailPlan(float duration);

// `count` thumbnails over a clip of `duration` seconds: spread evenly over it when it is longer
// than `count` seconds, otherwise one a second from 0. Empty for a count below 1.
ThumbnailPlan thumbnailPlan(float duration, int count);

// Seconds of a media time given as value and timescale, in single precision; 0 when the
// timescale is below 1 (no asset, or an invalid duration).
float durationSeconds(long long value, int timescale);

// The slot a thumbnail lands in: its position in steps, rounded half up.
int thumbnailSlot(float f);

// The frame of slot `k` on a strip of thumbnail side `h` laid out for a screen `screenWidth`
// wide: half a screen of room before the first slot, each slot one point wider than the step so
// neighbours overlap by one point.
core::Rect slotFrame(int k, int h, double screenWidth);

// The time at the strip's centre for a content offset, for `count` thumbnails of side `h` over
// `duration` seconds. An empty strip divides by 1.
float timeAtOffset(double offsetX, int count, int h, float duration);

// The content offset that puts `seconds` at the strip's centre; the inverse of timeAtOffset.
// An empty strip counts as 1 point wide and a zero duration as 1 second.
float offsetForTime(float seconds, int count, int h, float duration);

} // namespace scrubber
