#pragma once

#include "platform/core/MediaTime.h"

#include <QImage>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace media {

// Pictures made ahead of the play time, waiting to be shown: the frame driver's thread adds
// them in time order and waits while the queue is full; the main thread takes the ones whose
// time has come. Closing wakes a waiting writer for good.
class VideoFrameQueue {
public:
    struct Frame {
        core::MediaTime time;
        QImage image;
    };

    explicit VideoFrameQueue(size_t capacity);

    // Adds a frame, waiting for room; false when the queue was closed.
    bool push(Frame frame);
    // Every frame due at `time`, oldest first.
    std::vector<Frame> takeDue(const core::MediaTime &time);
    size_t size() const;
    // The writer has nothing more to add.
    void finish();
    bool isFinished() const;
    // The writer stopped because a picture could not be made; finishes the queue.
    void fail(const QString &error);
    // Why the writer failed; empty unless it did.
    QString error() const;
    void close();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_room;
    std::deque<Frame> m_frames;
    size_t m_capacity;
    bool m_finished = false;
    bool m_closed = false;
    QString m_error;
};

} // namespace media
