#pragma once

#include "canvas/CanvasRatios.h"
#include "platform/core/Geometry.h"

#include <QImage>

// The geometry of the shape canvas: the scale of each size style, the box the video covers
// behind the shape, and the mask that cuts the shape out of the background. Any thread.
namespace shapecanvas {

// 1 for "Fit" and for any style without a scale of its own; 0.9 down to 0.4 for styles 2 to 7.
float styleScale(int style);

// The window of a video of `video` size behind a shape scaled by `k` on a `canvas` of `ratio`:
// it covers the scaled canvas with some pixels to spare, keeps the video's aspect and is
// centred, so its origin may be negative.
core::Rect videoBox(core::Size canvas, CanvasRatio ratio, core::Size video, float k);

// The mask of shape `shapeind` (0 to 20) scaled by `k` and centred on a white `canvas`: black
// where the video shows. A shape picture that cannot be loaded leaves the scaled area open
// (black), with a console line.
QImage makeMask(core::Size canvas, float k, int shapeind);

} // namespace shapecanvas
