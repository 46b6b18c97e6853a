/*
 * Pure geometry for the trim controls, with no state. It maps times to x for the scrolling
 * filmstrip and for the margined bar, and turns drag distances back into seconds. It also sizes
 * the bar's thumbnails, clamps range edits and computes the six range views' frames from a
 * position function.
 */
#include "screens/trim/TrimGeometry.h"

#include <algorithm>

namespace trimgeometry {

namespace {

// The usable width of a trim bar: its width less the two margins.
double barSpan(double width)
{
    // The bar keeps 10 points at each end. A bar 20 wide or less uses a span of 1 so that no
    // divisor is zero or negative.
    const double span = width - 20;
    return span > 0 ? span : 1;
}

} // namespace

RangeFrames rangeFrames(
    const std::function<double(float)> &pos, float st, float et, float duration, float playt, int h)
{
    const double start = pos(st);
    const double end = pos(et);
    const double origin = pos(0);
    const double finish = pos(duration);
    RangeFrames frames;
    const double bandWidth = end - start + 10;
    // The middle band reaches 5 points past each edge. If the end lies before the start, the band
    // falls back to 10 wide.
    frames.cb = {start - 5, 0, end - start < 0 ? 10 : bandWidth, double(h)};
    frames.lb = {origin, 0, std::max(0.0, start - origin), double(h)};
    frames.rb = {end, 0, std::max(0.0, finish - end), double(h)};
    // Each handle is 11 wide: the start handle sits left of the start and the end handle right of
    // the end, so neither covers the range.
    frames.lv = {start - 10, 0, 11, double(h)};
    frames.rv = {end, 0, 11, double(h)};
    const int c = playHandleWidth(h);
    frames.cv = {pos(playt) - c / 2.0, 0, double(c), double(h)};
    return frames;
}

int playHandleWidth(int h)
{
    // For example, a height of 55 gives 55 × 120 / 275 = 24 points.
    return h * 120 / 275;
}

double filmstripPos(float t, int count, int side, float duration, double startOffset)
{
    return static_cast<double>(count) * side * t / duration + startOffset;
}

double barPos(float t, double width, float duration)
{
    // For example, with width 320 and a 30 s clip, t = 15 maps to 15 × 300 / 30 + 10 = 160, the
    // bar's middle.
    return t * barSpan(width) / duration + 10;
}

float barTimeOfDistance(double dx, double width, float duration)
{
    return static_cast<float>(duration * dx / barSpan(width));
}

int barThumbnailCount(double width, int h)
{
    // A height of zero or less gives no thumbnails rather than a division by zero.
    return h > 0 ? static_cast<int>((width - 20) / h) + 1 : 0;
}

int barThumbnailWidth(double width, int count)
{
    return count > 0 ? static_cast<int>((width - 20) / count) : 0;
}

float clampedStart(float t, float et)
{
    return std::min(std::max(t, 0.0f), et);
}

float clampedEnd(float t, float st, float duration)
{
    return std::max(std::min(t, duration), st);
}

std::pair<float, float> clampedRange(float start, float end, float duration)
{
    const float e = std::min(end, duration);
    return {std::min(std::max(start, 0.0f), e), e};
}

std::pair<float, float> draggedBand(float oldStart, float oldEnd, float d, float duration)
{
    const float end = std::clamp(oldEnd + d, 0.0f, duration);
    return {std::clamp(oldStart + d, 0.0f, end), end};
}

} // namespace trimgeometry
