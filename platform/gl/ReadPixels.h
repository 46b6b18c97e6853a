#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace gl {

// glReadPixels from the bound framebuffer, counted: every copy of pixels from the GPU to the
// CPU goes through here, so a benchmark or a test can tell how many a piece of work cost.
void readPixels(
    GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void *pixels);

// How many read-backs the process made so far, on every thread.
uint64_t readbackCount();

} // namespace gl
