/*
 * Runs the sound writer on a worker thread that writes up to a limit raised by allow(). The thread
 * ends through stop(), which drops what remains, or through finish(), which writes the rest and
 * then joins.
 */
#include "platform/media/PacedSoundThread.h"

#include <algorithm>

namespace media {

// m_thread is declared last, so the callback, mutex and counters are built before run() starts.
PacedSoundThread::PacedSoundThread(std::function<bool(int64_t)> writeUntil)
    : m_writeUntil(std::move(writeUntil))
    , m_thread([this] { run(); })
{
}

PacedSoundThread::~PacedSoundThread()
{
    stop();
    if (m_thread.joinable())
        m_thread.join();
}

void PacedSoundThread::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
}

void PacedSoundThread::allow(int64_t samples)
{
    {
        std::lock_guard lock(m_mutex);
        if (samples <= m_allowed)
            return;
        m_allowed = samples;
    }
    m_changed.notify_all();
}

bool PacedSoundThread::failed() const
{
    std::lock_guard lock(m_mutex);
    return m_failed;
}

bool PacedSoundThread::finish(int64_t samples)
{
    {
        std::lock_guard lock(m_mutex);
        m_allowed = std::max(m_allowed, samples);
        m_stopping = true;
        m_writesTheRest = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    return !failed();
}

void PacedSoundThread::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_stopping || m_allowed > m_written; });
        // After stop() the loop ends even with allowed samples unwritten; after finish() it ends
        // only once all of them are written.
        if (m_allowed <= m_written || (m_stopping && !m_writesTheRest))
            return;
        const int64_t target = m_allowed;
        // The lock is released during the write so that allow() and stop() do not wait on it.
        lock.unlock();
        const bool written = m_writeUntil(target);
        lock.lock();
        m_written = target;
        if (!written) {
            m_failed = true;
            return;
        }
    }
}

} // namespace media
