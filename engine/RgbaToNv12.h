#pragma once

#include "platform/video/PixelBuffer.h"

#include <cstdint>

// Converts RGBA bytes into an NV12 pixel buffer on the CPU with the numbers of the packed
// output's programs: full-range RGB to BT.601 video range, luma from each pixel, chroma from
// the average of the 2 x 2 pixels it covers. The export's colour chain hands its finished
// frames over this way, so the GL spends no pass on them. `rgba` holds the destination's
// width x height pixels (both even), rows `bytesPerRow` apart. Any thread.
void convertRgbaToNv12(const uint8_t *rgba, int bytesPerRow, video::PixelBuffer &destination);
