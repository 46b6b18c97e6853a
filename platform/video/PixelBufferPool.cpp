/*
 * Counts the buffers that are out under a mutex and keeps up to eight returned blocks for reuse.
 * createPixelBuffer() reserves a slot and takes a free block under the lock, or allocates outside
 * the lock when none is free. It wraps the block with a recycler that gives the slot and block
 * back when the buffer is destroyed.
 */
#include "platform/video/PixelBufferPool.h"

#include <mutex>
#include <vector>

namespace video {

// Shared with every buffer's recycler through a weak reference, so a buffer that outlives its
// pool simply frees its memory.
struct PixelBufferPool::State {
    std::mutex mutex;
    std::vector<PixelBuffer::Block> freeBlocks;
    int inUse = 0;
    int maximum = 0;
};

namespace {

// Blocks kept for reuse beyond those in use: enough for a decoder's and an encoder's queue.
constexpr size_t kMaximumFreeBlocks = 8;

} // namespace

std::shared_ptr<PixelBufferPool> PixelBufferPool::create(int width, int height, int maximumBuffers)
{
    if (width <= 0 || height <= 0 || maximumBuffers < 0)
        return nullptr;
    return std::shared_ptr<PixelBufferPool>(new PixelBufferPool(width, height, maximumBuffers));
}

PixelBufferPool::PixelBufferPool(int width, int height, int maximumBuffers)
    : m_width(width)
    , m_height(height)
    , m_state(std::make_shared<State>())
{
    m_state->maximum = maximumBuffers;
}

std::shared_ptr<PixelBuffer> PixelBufferPool::createPixelBuffer()
{
    PixelBuffer::Block block;
    {
        std::lock_guard lock(m_state->mutex);
        // A maximum of 0 means no cap. The slot is counted before the lock drops, so concurrent
        // callers cannot overshoot the cap while one of them allocates.
        if (m_state->maximum > 0 && m_state->inUse >= m_state->maximum)
            return nullptr;
        if (!m_state->freeBlocks.empty()) {
            block = std::move(m_state->freeBlocks.back());
            m_state->freeBlocks.pop_back();
        }
        ++m_state->inUse;
    }
    if (!block.data)
        block = PixelBuffer::allocateBlock(PixelBuffer::blockSize(m_width, m_height));

    std::weak_ptr<State> weakState = m_state;
    auto recycler = [weakState](PixelBuffer::Block returned) {
        if (auto state = weakState.lock()) {
            std::lock_guard lock(state->mutex);
            --state->inUse;
            // Blocks beyond eight free ones, and blocks returning after the pool is gone, are
            // freed when `returned` goes out of scope.
            if (returned.data && state->freeBlocks.size() < kMaximumFreeBlocks)
                state->freeBlocks.push_back(std::move(returned));
        }
    };
    if (!block.data) {
        // A failed allocation gives the reserved slot back through the same path a returned buffer
        // takes.
        recycler({});
        return nullptr;
    }
    return PixelBuffer::wrap(m_width, m_height, std::move(block), recycler);
}

int PixelBufferPool::buffersInUse() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->inUse;
}

} // namespace video
