/*
 * A bounded hand-off between the writer thread and the main thread under one mutex: push blocks on
 * the room condition, takeDue and close wake it, and finish or fail only mark the end.
 */
#include "platform/media/VideoFrameQueue.h"

namespace media {

VideoFrameQueue::VideoFrameQueue(size_t capacity)
    : m_capacity(capacity > 0 ? capacity : 1)
{
}

bool VideoFrameQueue::push(Frame frame)
{
    std::unique_lock lock(m_mutex);
    m_room.wait(lock, [this] { return m_closed || m_frames.size() < m_capacity; });
    if (m_closed)
        return false;
    m_frames.push_back(std::move(frame));
    return true;
}

std::vector<VideoFrameQueue::Frame> VideoFrameQueue::takeDue(const core::MediaTime &time)
{
    std::vector<Frame> due;
    {
        std::lock_guard lock(m_mutex);
        // Only the front is checked, so which frames are due depends on the writer adding them in
        // time order.
        while (!m_frames.empty() && m_frames.front().time <= time) {
            due.push_back(std::move(m_frames.front()));
            m_frames.pop_front();
        }
    }
    // Writers are woken after the lock is released and only when room was made, so a woken push
    // can take the mutex at once.
    if (!due.empty())
        m_room.notify_all();
    return due;
}

size_t VideoFrameQueue::size() const
{
    std::lock_guard lock(m_mutex);
    return m_frames.size();
}

void VideoFrameQueue::finish()
{
    std::lock_guard lock(m_mutex);
    m_finished = true;
}

bool VideoFrameQueue::isFinished() const
{
    std::lock_guard lock(m_mutex);
    return m_finished;
}

void VideoFrameQueue::fail(const QString &error)
{
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_error = error.isEmpty() ? QStringLiteral("a picture could not be made") : error;
}

QString VideoFrameQueue::error() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

void VideoFrameQueue::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_room.notify_all();
}

} // namespace media
