#pragma once

#include "platform/video/PixelBuffer.h"

#include <memory>

namespace video {

// Hands out pixel buffers of one size and takes their memory back when the last reference to a
// buffer goes, so a stream of frames reuses a few blocks instead of allocating every frame.
// Safe to use from any thread; buffers may outlive the pool.
class PixelBufferPool {
public:
    // `maximumBuffers` caps how many buffers may be out at once (0: no cap); with the cap
    // reached, createPixelBuffer() answers null instead of allocating more.
    static std::shared_ptr<PixelBufferPool> create(int width, int height, int maximumBuffers = 0);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // A buffer of the pool's size with undefined content, or null (cap reached, no memory).
    std::shared_ptr<PixelBuffer> createPixelBuffer();
    int buffersInUse() const;

private:
    struct State;
    PixelBufferPool(int width, int height, int maximumBuffers);

    int m_width;
    int m_height;
    std::shared_ptr<State> m_state;
};

} // namespace video
