#pragma once

#include "platform/video/PixelBuffer.h"

#include <cstdint>

// Converts an NV12 pixel buffer of even width and height into RGBA bytes on the CPU with the
// numbers of the compositor's conversion program: BT.601 video range to full-range RGB, luma
// texel for texel, chroma interpolated between the samples around each pixel as a linear
// sampler does (3:1 weights, edges repeated). For a frame the render transform leaves as it
// is, this stands in for the conversion's GL pass, so it runs while the colour chain renders
// the frame before. `rgba` takes width x height pixels, rows `bytesPerRow` apart. Any thread.
void convertNv12ToRgba(const video::PixelBuffer &source, uint8_t *rgba, int bytesPerRow);
