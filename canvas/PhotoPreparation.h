#pragma once

#include <QImage>

// How the logo and video-in-photo tools prepare a photo picked from the library. Any thread.

// Whether any pixel of `picture` has an alpha below 250: such a picture brings its own outline
// (a logo) or its own see-through area (a scene) and is used as it is.
bool hasAlpha(const QImage &picture);

// The centre square of `picture`: the side is the shorter side, taken from the middle of the
// longer one, on a clear ground. A null picture gives a null one.
QImage fillImage(const QImage &picture);
