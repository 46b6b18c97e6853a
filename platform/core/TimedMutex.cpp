/*
 * Implements the lock with a plain mutex guarding one flag: m_held marks the lock taken, and
 * waiters sleep on m_freed until unlock() clears it and wakes one of them.
 */
#include "platform/core/TimedMutex.h"

namespace core {

void TimedMutex::lock()
{
    std::unique_lock lock(m_mutex);
    m_freed.wait(lock, [this] { return !m_held; });
    m_held = true;
}

bool TimedMutex::try_lock()
{
    std::lock_guard lock(m_mutex);
    if (m_held)
        return false;
    m_held = true;
    return true;
}

bool TimedMutex::try_lock_for(std::chrono::milliseconds wait)
{
    std::unique_lock lock(m_mutex);
    if (!m_freed.wait_for(lock, wait, [this] { return !m_held; }))
        return false;
    m_held = true;
    return true;
}

void TimedMutex::unlock()
{
    {
        std::lock_guard lock(m_mutex);
        m_held = false;
    }
    // Notified after the inner mutex is released, so the woken waiter can take it at once.
    m_freed.notify_one();
}

} // namespace core
