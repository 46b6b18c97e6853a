#pragma once

#include "platform/core/Geometry.h"

#include <functional>
#include <utility>

// The arithmetic the two trim controls share, kept apart from the widgets: where the range's
// bands and handles go, and how the range is clamped when it is set or dragged.
namespace trimgeometry {

// The views that show the range: the band over it (cb), the bands before and after it (lb,
// rb), the start and end handles (lv, rv) and the play-position handle (cv, trim bar only).
struct RangeFrames {
    core::Rect cb, lb, rb, lv, rv, cv;
};

// The frames for the range [st, et] of a clip `duration` long with the play position `playt`,
// in a control `h` high whose content puts time t at x = pos(t).
RangeFrames rangeFrames(const std::function<double(float)> &pos, float st, float et, float duration,
    float playt, int h);

// The play-position handle's width for a bar `h` high: 120/275 of it, truncated.
int playHandleWidth(int h);

// The filmstrip's x for time t: `count` thumbnails of side `side` over `duration` seconds,
// starting `startOffset` into the content.
double filmstripPos(float t, int count, int side, float duration, double startOffset);

// The trim bar's x for time t in a bar `width` wide (10 points of margin each side), and the
// time a drag of `dx` points stands for. A bar too narrow for a margin counts as 1 point wide.
double barPos(float t, double width, float duration);
float barTimeOfDistance(double dx, double width, float duration);
// Thumbnails of the trim bar: how many for a bar `width` wide and `h` high, and how wide each.
int barThumbnailCount(double width, int h);
int barThumbnailWidth(double width, int count);

// A new start, kept between 0 and the end; a new end, kept between the start and the clip's
// end; both at once, the end kept within the clip and the start between 0 and the end.
float clampedStart(float t, float et);
float clampedEnd(float t, float st, float duration);
std::pair<float, float> clampedRange(float start, float end, float duration);

// The range a band drag of `d` seconds makes of [oldStart, oldEnd]: both move by `d`, each
// stopping at its edge of the clip, so the range narrows against an edge; the start never
// passes the end.
std::pair<float, float> draggedBand(float oldStart, float oldEnd, float d, float duration);

} // namespace trimgeometry
