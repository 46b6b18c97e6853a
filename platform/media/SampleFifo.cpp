/*
 * Moves interleaved stereo samples through a fixed ring guarded by one mutex. push copies in as
 * much as there is room for and waits on the condition for more, while pop copies out whatever is
 * queued and wakes writers. close sets a flag that ends any wait in push.
 */
#include "platform/media/SampleFifo.h"

#include <algorithm>

namespace media {

SampleFifo::SampleFifo(int capacityFrames)
    : m_ring(static_cast<size_t>(std::max(capacityFrames, 1)) * kChannels)
{
}

bool SampleFifo::push(const float *samples, int frames)
{
    size_t left = static_cast<size_t>(std::max(frames, 0)) * kChannels;
    std::unique_lock lock(m_mutex);
    while (left > 0) {
        m_room.wait(lock, [this] { return m_closed || m_count < m_ring.size(); });
        // A push that finds the queue closed returns false, though samples copied before that may
        // remain queued.
        if (m_closed)
            return false;
        // With a 4-frame ring (8 floats) holding 6, a 3-frame push copies 2 floats and then waits
        // for a pop.
        const size_t n = std::min(left, m_ring.size() - m_count);
        for (size_t i = 0; i < n; ++i)
            m_ring[(m_head + m_count + i) % m_ring.size()] = samples[i];
        m_count += n;
        samples += n;
        left -= n;
    }
    return true;
}

int SampleFifo::pop(float *out, int frames)
{
    const size_t wanted = static_cast<size_t>(std::max(frames, 0)) * kChannels;
    size_t n = 0;
    {
        std::lock_guard lock(m_mutex);
        n = std::min(wanted, m_count);
        for (size_t i = 0; i < n; ++i)
            out[i] = m_ring[(m_head + i) % m_ring.size()];
        m_head = (m_head + n) % m_ring.size();
        m_count -= n;
    }
    m_room.notify_all();
    // The slots past the real samples are zeroed, so the output always holds `frames` frames.
    std::fill(out + n, out + wanted, 0.0f);
    return static_cast<int>(n / kChannels);
}

int SampleFifo::framesQueued() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_count / kChannels);
}

void SampleFifo::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_room.notify_all();
}

} // namespace media
