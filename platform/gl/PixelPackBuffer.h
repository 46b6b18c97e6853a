#pragma once

#include <GLES2/gl2.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace gl {

// A read-back the CPU does not wait for: glReadPixels goes into a pixel buffer object with a
// fence behind it, and the bytes are read out later, once the fence says they are there.
// Needs a GL ES 3 context; made, used and deleted with a context of the share group current.
class PixelPackBuffer {
public:
    PixelPackBuffer() = default;
    ~PixelPackBuffer();
    PixelPackBuffer(const PixelPackBuffer &) = delete;
    PixelPackBuffer &operator=(const PixelPackBuffer &) = delete;

    // Whether the current context reads into buffers and reads rows of a set length (GL ES 3
    // or later).
    static bool supported();

    // Queues the read-back of width x height RGBA texels of the bound framebuffer, rows
    // `rowLength` texels apart, into the buffer, grown to `bytes` when smaller; counted as a
    // read-back. Any read queued earlier and not copied out is given up. False when the
    // buffer or the fence cannot be made.
    bool read(GLsizei width, GLsizei height, GLint rowLength, size_t bytes);
    // Waits at most `timeout` for the queued read-back and hands its bytes to `use` while
    // they are mapped (not after `use` returns). False, without calling `use`, when nothing is
    // queued, the wait timed out or failed, or the buffer cannot be mapped; the queued read is
    // over either way.
    bool readOut(std::chrono::nanoseconds timeout, const std::function<void(const uint8_t *)> &use);
    bool queued() const { return m_fence != nullptr; }

    // Makes the next readOut() in the process fail as a fence that never signals (`Fence`) or
    // a buffer that cannot be mapped (`Map`) would; for tests of what a caller does then.
    enum class Fault { None, Fence, Map };
    static void failNextCopyForTesting(Fault fault);

private:
    void dropFence();

    GLuint m_buffer = 0;
    size_t m_capacity = 0;
    size_t m_bytes = 0;
    void *m_fence = nullptr; // the GLsync of the queued read
};

} // namespace gl
