/*
 * Counts each call in a process-wide atomic before forwarding it to glReadPixels. Relaxed ordering
 * is enough because the counter guards no other data; only its total is read.
 */
#include "platform/gl/ReadPixels.h"

#include <atomic>

namespace gl {

namespace {
std::atomic<uint64_t> g_readbacks{0};
} // namespace

void readPixels(
    GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void *pixels)
{
    g_readbacks.fetch_add(1, std::memory_order_relaxed);
    glReadPixels(x, y, width, height, format, type, pixels);
}

uint64_t readbackCount()
{
    return g_readbacks.load(std::memory_order_relaxed);
}

} // namespace gl
