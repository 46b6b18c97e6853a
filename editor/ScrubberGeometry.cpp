/*
 * Turns a clip's duration into thumbnail times, and maps between strip offsets, slots and seconds.
 * Each function is pure, so a plan's count and step can be fed straight into the others.
 */
#include "editor/ScrubberGeometry.h"

#include <algorithm>

namespace scrubber {

ThumbnailPlan thumbnailPlan(float duration)
{
    // A 3.5 s clip gets count 3 and, being longer than 3 s, times 0, 1.17 and 2.33. A 3.0 s clip
    // gets 0, 1 and 2, and a 500 s clip is capped at 200 with step 2.5.
    return thumbnailPlan(duration, std::min(static_cast<int>(duration), kMaxThumbnails));
}

ThumbnailPlan thumbnailPlan(float duration, int count)
{
    ThumbnailPlan plan;
    if (count <= 0)
        return plan;
    plan.count = count;
    const bool spread = duration > static_cast<float>(plan.count);
    plan.step = spread ? duration / static_cast<float>(plan.count) : 1.0f;
    plan.times.reserve(plan.count);
    for (int i = 0; i < plan.count; ++i) {
        plan.times.push_back(spread
                ? duration * static_cast<float>(i) / static_cast<float>(plan.count)
                : static_cast<float>(i));
    }
    return plan;
}

float durationSeconds(long long value, int timescale)
{
    if (timescale < 1)
        return 0.0f;
    // Divides in double before narrowing: 1800 at timescale 600 gives 3.0.
    return static_cast<float>(static_cast<double>(value) / timescale);
}

int thumbnailSlot(float f)
{
    return static_cast<int>(f + 0.5f);
}

core::Rect slotFrame(int k, int h, double screenWidth)
{
    // For a 320-wide screen and h 50, slot 2 starts at 160 + 100 = 260 and is 51 wide.
    return {screenWidth / 2 + static_cast<double>(k) * h, 0, static_cast<double>(h) + 1,
        static_cast<double>(h)};
}

float timeAtOffset(double offsetX, int count, int h, float duration)
{
    double width = static_cast<double>(count) * h;
    if (width == 0)
        width = 1;
    return static_cast<float>(static_cast<double>(duration) * offsetX / width);
}

float offsetForTime(float seconds, int count, int h, float duration)
{
    float width = static_cast<float>(count * h);
    if (width == 0)
        width = 1;
    const float length = duration == 0 ? 1.0f : duration;
    return width * seconds / length;
}

} // namespace scrubber
