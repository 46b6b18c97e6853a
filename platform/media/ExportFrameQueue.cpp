/*
 * A bounded queue between a frame producer and a consumer, guarded by one mutex and one condition
 * variable. push() waits for room, and pop() waits for a frame, the end of the run or a close.
 * Every change wakes all waiters.
 */
#include "platform/media/ExportFrameQueue.h"

#include <chrono>

namespace media {

namespace {

// How often a waiting pop wakes to look at its cancel flag.
constexpr auto kCancelCheck = std::chrono::milliseconds(20);

} // namespace

void ExportFrameQueue::setCapacity(size_t frames)
{
    std::lock_guard lock(m_mutex);
    m_capacity = frames;
}

bool ExportFrameQueue::push(FrameDriver::Frame frame)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_closed || m_frames.size() < m_capacity; });
    if (m_closed)
        return false;
    m_frames.push_back(std::move(frame));
    m_changed.notify_all();
    return true;
}

std::optional<FrameDriver::Frame> ExportFrameQueue::pop(const std::atomic<bool> &cancelled)
{
    std::unique_lock lock(m_mutex);
    // wait_for returns false when it times out with nothing to take, so the flag is checked about
    // every 20 ms.
    while (!m_changed.wait_for(
        lock, kCancelCheck, [&] { return m_ended || m_closed || !m_frames.empty(); }))
        if (cancelled)
            return std::nullopt;
    // After close(), nothing is handed out, even frames pushed earlier.
    if (m_frames.empty() || m_closed)
        return std::nullopt;
    FrameDriver::Frame frame = std::move(m_frames.front());
    m_frames.pop_front();
    m_changed.notify_all();
    return frame;
}

void ExportFrameQueue::end()
{
    std::lock_guard lock(m_mutex);
    m_ended = true;
    m_changed.notify_all();
}

void ExportFrameQueue::close()
{
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_frames.clear();
    m_changed.notify_all();
}

} // namespace media
