/*
 * Implements read-backs the CPU does not wait for, using a pixel pack buffer. read() queues
 * glReadPixels into the buffer with a fence behind it. readOut() waits on that fence, maps the
 * buffer and hands the bytes to a callback. Each read() drops any fence still pending, and each
 * readOut() consumes the fence whatever its outcome, so calls pair as read then readOut. A
 * process-wide fault value lets tests force the next readOut() to fail.
 */
#include "platform/gl/PixelPackBuffer.h"

#include "platform/gl/ReadPixels.h"

#include <GLES3/gl3.h>

#include <atomic>
#include <cstring>

namespace gl {

namespace {

// Atomic so a test may set it from another thread; the exchange in readOut() makes it apply to one
// call only.
std::atomic<PixelPackBuffer::Fault> g_fault{PixelPackBuffer::Fault::None};

} // namespace

PixelPackBuffer::~PixelPackBuffer()
{
    dropFence();
    if (m_buffer)
        glDeleteBuffers(1, &m_buffer);
}

bool PixelPackBuffer::supported()
{
    const auto *version = reinterpret_cast<const char *>(glGetString(GL_VERSION));
    // An ES context's version string starts with "OpenGL ES " followed by the major version; for
    // "OpenGL ES 3.2 ..." character 10 is '3'.
    return version && std::strncmp(version, "OpenGL ES ", 10) == 0 && version[10] >= '3';
}

void PixelPackBuffer::failNextCopyForTesting(Fault fault)
{
    g_fault = fault;
}

void PixelPackBuffer::dropFence()
{
    if (m_fence)
        glDeleteSync(static_cast<GLsync>(m_fence));
    m_fence = nullptr;
}

bool PixelPackBuffer::read(GLsizei width, GLsizei height, GLint rowLength, size_t bytes)
{
    dropFence();
    if (!m_buffer)
        glGenBuffers(1, &m_buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_buffer);
    // The store only grows, so a smaller read reuses a larger buffer. A failed allocation sets the
    // capacity to 0, which makes this read return false and the next one allocate again.
    if (m_capacity < bytes) {
        glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(bytes), nullptr, GL_STREAM_READ);
        m_capacity = glGetError() == GL_NO_ERROR ? bytes : 0;
    }
    if (m_capacity < bytes) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        return false;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows are `rowLength` texels apart in the buffer. The value is reset to 0 afterwards so later
    // reads pack rows by their width.
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    // With a buffer bound the pointer is an offset into it.
    readPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // Inserted after the read, so it signals once the copy into the buffer has finished on the
    // GPU.
    m_fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Starts the work now, so it runs while the CPU goes on.
    glFlush();
    m_bytes = bytes;
    return m_fence != nullptr;
}

bool PixelPackBuffer::readOut(
    std::chrono::nanoseconds timeout, const std::function<void(const uint8_t *)> &use)
{
    if (!m_fence)
        return false;
    const Fault fault = g_fault.exchange(Fault::None);
    // GL_SYNC_FLUSH_COMMANDS_BIT flushes pending commands so the wait cannot stall on work never
    // sent; the timeout is passed in nanoseconds.
    const GLenum waited = fault == Fault::Fence
        ? GL_TIMEOUT_EXPIRED
        : glClientWaitSync(
            static_cast<GLsync>(m_fence), GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(timeout.count()));
    dropFence();
    // Both codes mean the copy is done; GL_ALREADY_SIGNALED just means no wait was needed.
    if (waited != GL_ALREADY_SIGNALED && waited != GL_CONDITION_SATISFIED)
        return false;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, m_buffer);
    const void *mapped = fault == Fault::Map
        ? nullptr
        : glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, GLsizeiptr(m_bytes), GL_MAP_READ_BIT);
    if (mapped) {
        use(static_cast<const uint8_t *>(mapped));
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return mapped != nullptr;
}

} // namespace gl
