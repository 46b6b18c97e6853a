#pragma once

#include "platform/media/FrameDriver.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace media {

// Hands an export's composed frames from the driver's thread to the writer; each side waits
// for the other.
class ExportFrameQueue {
public:
    // Enough frames to keep the compositor busy while the encoder works. The encoder takes a
    // copy of each, so large pictures, where every frame held counts, wait in fewer.
    static constexpr size_t kFrames = 6;
    static constexpr size_t kLargeFrames = 2;

    void setCapacity(size_t frames);
    // False when the queue was closed (the writer gave up).
    bool push(FrameDriver::Frame frame);
    // Null when the run ended and every frame was taken, or when `cancelled` was set: a
    // compositor may hold its requests until it is told to cancel them.
    std::optional<FrameDriver::Frame> pop(const std::atomic<bool> &cancelled);
    // No more frames come; those queued may still be taken.
    void end();
    // The writer gives up: the queued frames are dropped and a waiting push answers false.
    void close();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<FrameDriver::Frame> m_frames;
    size_t m_capacity = kFrames;
    bool m_ended = false;
    bool m_closed = false;
};

} // namespace media
