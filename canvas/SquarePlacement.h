#pragma once

#include "canvas/CanvasRatios.h"
#include "platform/core/Geometry.h"

#include <optional>

// Where the square canvas puts a video of `video` size on a `canvas` of ratio `ratio`, for
// placement styles 1 to 7: 1 fit, 2 to 4 fit into 90, 80 and 60 %, 5 fill centred, 6 fill
// against the top or left edge, 7 fill against the bottom or right edge. Sides are made even
// towards zero, so a fill may start at a negative origin. Nothing for any other style.
std::optional<core::Rect> squareWindow(
    int style, core::Size canvas, CanvasRatio ratio, core::Size video);

// x truncated to an integer, then made even towards zero.
int evenTowardZero(double x);
