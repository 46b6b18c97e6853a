#pragma once

#include "platform/core/Geometry.h"

// `region` of a picture of `picture` pixels made a region of the ratio `aspect` (width /
// height) in whole pixels, its sides even and of the ratio within the one pixel an even side
// needs, as near the region's size as that allows, centred where the region was and kept
// inside the picture. A region mapped from points carries rounding in its sides; the render
// takes whole even sides, so without this a square could lose a column to the rounding.
core::Rect ratioRegion(const core::Rect &region, double aspect, core::Size picture);
