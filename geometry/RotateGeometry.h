#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/core/Geometry.h"

#include <QString>

// The arithmetic of the rotate tool's preview, free of any view. Angles follow the affine
// transforms: with y pointing down a positive angle turns clockwise on screen.

// The preview transform for `rst` quarter turns counter-clockwise, a uniform scale `g` and the
// mirrors (`vst` top-bottom, `hst` left-right), acting on the picture in that order, after
// whatever `before` already does.
core::AffineTransform quarterTurnTransform(
    int rst, int hst, int vst, double g, core::AffineTransform before = {});

// The zoom that keeps a picture of `picture` points, turned by `theta` radians, covering a kept
// region of `region` points centred on it, and the console line that tells which of the two
// candidate zooms was taken ("use #1" or "use #2"). 1 at no angle.
struct StraighteningZoom {
    float scale;
    QString line;
};
StraighteningZoom straighteningZoom(float theta, core::Size region, core::Size picture);
