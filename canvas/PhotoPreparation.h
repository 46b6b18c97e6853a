#pragma once

#include "platform/core/Geometry.h"

#include <QImage>

// How the logo and video-in-photo tools prepare a photo picked from the library. Any thread.

// Whether any pixel of `picture` has an alpha below 250: such a picture brings its own outline
// (a logo) or its own see-through area (a scene) and is used as it is.
bool hasAlpha(const QImage &picture);

// The centre square of `picture`: the side is the shorter side, taken from the middle of the
// longer one, on a clear ground. A null picture gives a null one.
QImage fillImage(const QImage &picture);

// A picked canvas background photo, brought down until its shorter side is the longest side a
// canvas has: it still covers every canvas pixel for pixel, and redrawing it for each choice
// on the tool's bars stays quick.
QImage prepareCanvasPhoto(const QImage &photo);

// The longest side a picked logo photo keeps: a logo is at most 40 % of its canvas, so this
// serves a video of 5120 pixels, and placing it for each choice on the bars stays quick.
constexpr int kLargestLogoPhotoSide = 2048;

// A picked logo photo, brought down to kLargestLogoPhotoSide: kept as it is when it has see-through
// pixels, else its centre square with everything outside the shape "SH003.png" cleared, so an
// opaque photo becomes a logo in that shape.
QImage fiximage(const QImage &photo);

// A picked scene photo: limited to 1280 pixels on the long side; kept as it is when it has
// see-through pixels (they are the window), else cut with a window in the shape "SH002.png"
// stretched over the whole photo.
QImage prepareScenePhoto(const QImage &photo);
