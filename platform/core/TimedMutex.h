#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace core {

// A mutex whose lock can give up after a while, for the threads that must never wait without
// a bound (the main thread). Made of a plain mutex and a condition variable rather than
// std::timed_mutex, whose timed lock goes through pthread_mutex_clocklock: ThreadSanitizer
// does not see that call, so it would report every unlock after a timed lock as an unlock of
// a free mutex and miss the ordering the mutex gives. Its members follow std::timed_mutex's,
// so std::unique_lock and std::lock_guard work with it. Not recursive.
class TimedMutex {
public:
    TimedMutex() = default;
    TimedMutex(const TimedMutex &) = delete;
    TimedMutex &operator=(const TimedMutex &) = delete;

    void lock();
    bool try_lock();
    // False when the mutex was not free within `wait`.
    bool try_lock_for(std::chrono::milliseconds wait);
    void unlock();

private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    bool m_held = false;
};

} // namespace core
