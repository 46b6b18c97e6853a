#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/core/Geometry.h"

#include <QImage>

// Draws `image` standing upright in `rect` of a canvas `canvasHeight` high whose drawing space
// counts y from the bottom, through `transform` (in that space), as bitmap drawing contexts do.
// `smooth` asks for high-quality interpolation.
void drawBottomUp(QImage &canvas, const QImage &image, const core::Rect &rect,
    const core::AffineTransform &transform, bool smooth);
