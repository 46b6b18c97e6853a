#pragma once

#include "engine/FrameBufferObject.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

namespace testsupport {

// Render targets the frame tests draw into and read back. Every call needs the shared GL
// context current (the GL lock held).

// A target of width x height filled with `top` above row `splitRow` and `bottom` from it on.
FrameBufferObject *filledTarget(int width, int height, QColor top, QColor bottom, int splitRow);
// Fills rows [fromRow, toRow) of the target with `colour`.
void fillRows(FrameBufferObject *target, int fromRow, int toRow, QColor colour);
// The target's pixels, row 0 first.
QImage readTarget(const FrameBufferObject *target);
// A new RGBA texture of width x height holding `texels` (row 0 first), edges clamped; the
// caller deletes it.
GLuint rgbaTexture(const std::vector<uint8_t> &texels, int width, int height);

// True when every channel of `a` is within `tolerance` of `b`.
bool near(QColor a, QColor b, int tolerance);

} // namespace testsupport
