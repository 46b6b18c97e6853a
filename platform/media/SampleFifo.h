#pragma once

#include <condition_variable>
#include <mutex>
#include <vector>

namespace media {

// A bounded queue of interleaved stereo float samples between a thread that makes sound and
// an output that plays it. The writer waits while the queue is full; the reader never waits
// and gets silence for whatever is missing. Closing wakes a waiting writer for good.
class SampleFifo {
public:
    static constexpr int kChannels = 2;
    explicit SampleFifo(int capacityFrames);

    // Queues `frames` frames, waiting for room; false when the queue was closed.
    bool push(const float *samples, int frames);
    // Takes `frames` frames, silence where the queue ran dry; answers how many were real.
    int pop(float *out, int frames);
    int framesQueued() const;
    void close();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_room;
    std::vector<float> m_ring;
    size_t m_head = 0; // next sample to read
    size_t m_count = 0; // samples queued
    bool m_closed = false;
};

} // namespace media
