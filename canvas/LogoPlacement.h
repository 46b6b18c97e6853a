#pragma once

#include "platform/core/Geometry.h"

#include <QImage>

// Where a logo goes on a canvas: a size step and a margin step (0 to 7, 5 % to 40 %) and a
// corner. Any thread.

enum class LogoCorner { TopRight = 0, BottomRight = 1, TopLeft = 2, BottomLeft = 3 };

// The fraction of a size or margin step: 0.05 for step 0 up to 0.40 for step 7; any other
// step is 0.10.
float logoStepFraction(int step);

// The logo of size `logo` fitted into a box of the size step's fraction of `canvas` (keeping
// its aspect), set in from the corner `position` (LogoCorner; any other value centres it) by
// the margin step's fraction of the canvas's shorter side. Sizes and the margin are narrowed
// to single precision. A logo with a zero side counts that side as 1.
core::Rect logoPlacement(
    core::Size canvas, core::Size logo, int position, int sizeStep, int marginStep);

// The logo drawn at its placement into a clear picture of the canvas's size (whole pixels),
// the picture that lies over the whole video.
QImage placedLogoPicture(
    const QImage &logo, core::Size canvas, int position, int sizeStep, int marginStep);
