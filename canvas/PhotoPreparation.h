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

// A mask for a picture of `size` from the shape picture "SH<nnn>.png" numbered `shape`: the
// shape stretched to `scale` of each side (rounded down to even, whatever its own aspect) and
// centred on white. The red channel is the mask: white keeps, black clears. Null when the
// shape picture cannot be read.
QImage makeShapeMask(int shape, core::Size size, double scale);

// `picture` with `mask` applied pixel by pixel (premultiplied bytes): where the mask's red is
// 255 the pixel stays, at 0 it becomes clear, in between every byte is scaled by red / 255.
// Pictures of different sizes give `picture` unchanged.
QImage ApplyMaskToImage(const QImage &picture, const QImage &mask);

// A picked logo photo: kept as it is when it has see-through pixels, else its centre square
// with everything outside the shape "SH003.png" cleared, so an opaque photo becomes a logo in
// that shape.
QImage fiximage(const QImage &photo);

// A picked scene photo: limited to 1280 pixels on the long side; kept as it is when it has
// see-through pixels (they are the window), else cut with a window in the shape "SH002.png"
// stretched over the whole photo.
QImage prepareScenePhoto(const QImage &photo);
