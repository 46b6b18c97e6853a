#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/core/Geometry.h"

namespace media {

// The display matrix a video track is shown with, made from the one its file stores: only the
// eight turns and flips of a picture are honoured. The stored a, b, c, d are rounded to whole
// numbers, as the editor reads them; where they give one of the eight, the exact matrix is
// used with its translation rebuilt so the turned picture starts at (0, 0); anything else (a
// scale, a shear, an odd angle) shows the picture as stored.
core::AffineTransform displayMatrixFor(const core::AffineTransform &stored, core::Size naturalSize);

} // namespace media
