#pragma once

#include "platform/core/Geometry.h"

#include <QImage>

// Finds where the video goes in a frame or scene picture: the bounding box of its pixels whose
// alpha is below 254, in picture pixels with the origin at the top left. The width and height
// are the differences of the extreme coordinates (one less than the columns and rows covered).
// A picture whose see-through pixels span no area (none, or a single row or column) gives the
// whole picture. Any thread.
core::Rect scanAlphaWindow(const QImage &picture);
