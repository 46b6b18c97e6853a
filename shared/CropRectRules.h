#pragma once

#include "platform/core/Geometry.h"

#include <array>

// The arithmetic of a crop rectangle's drags, free of any view: how a handle's drag proposes a
// rectangle, how a corner drag is kept inside a limit, how a move is kept inside it, and where
// the dimming strips around the rectangle go. Rectangles are in the rectangle's superview, in
// points, with y pointing down.

// Which handle a drag holds.
enum class ResizeHandle {
    TopEdge,
    LeftEdge,
    BottomEdge,
    RightEdge,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    None,
};

// v rounded to the nearest whole number, halves away from zero, in single precision.
float nearest(double v);

// Where a rectangle raised to its minimum size grows from: its origin (what a later limit
// step corrects), or the edges opposite the dragged handle, which then stay where they were.
enum class MinimumAnchor { Origin, OppositeEdges };

// The rectangle a drag of `handle` by `translation` proposes for a rectangle that was
// `initial` when the drag began. `ratio` is the kept ratio as height / width (0: free); with a
// ratio, the dragged corner's opposite corner stays put and the rectangle follows the larger
// movement. Neither side ends below `minimum` (with a ratio, the shorter side ends at it),
// growing from `anchor`. `current` comes back for a handle that is none of the eight.
core::Rect cropRectMake(ResizeHandle handle, const core::Rect &initial, core::Point translation,
    double ratio, double minimum, const core::Rect &current,
    MinimumAnchor anchor = MinimumAnchor::Origin);

// A corner drag's proposed rectangle kept inside `limit`: the corner opposite the dragged one
// stays where it was in `initial`, the moving edges keep `minimum` points apart (the limit wins
// over the minimum), and with a ratio (height / width, 0 for free) the height follows the
// width unless that would leave the limit, when the width follows the height. Any other
// handle's proposal comes back unchanged.
core::Rect fixCornerRect(const core::Rect &proposed, ResizeHandle handle, const core::Rect &initial,
    const core::Rect &limit, double ratio, double minimum);

// A rectangle that was `start` when a move began, moved by `translation` and kept inside
// `limit`; a rectangle wider or higher than the limit lines up with its right or bottom edge.
core::Rect fixMoveRect(const core::Rect &start, core::Point translation, const core::Rect &limit);

// The four dimming strips that darken `whole` outside `frame` (rounded to whole points):
// left and right span the whole height, top and bottom only the frame's width.
struct DimmingStrips {
    core::Rect left;
    core::Rect right;
    core::Rect top;
    core::Rect bottom;
};
DimmingStrips dimmingStrips(const core::Rect &frame, const core::Rect &whole);
