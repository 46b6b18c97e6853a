#include "platform/core/ThreadsLeftRunning.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace core {
namespace {

// Set once the list below is gone at exit: a thread handed over later can only be let go.
std::atomic<bool> s_listGone{false};

struct HeldThread {
    std::thread thread;
    std::shared_future<void> ended;

    bool hasEnded(std::chrono::milliseconds wait) const
    {
        return ended.wait_for(wait) == std::future_status::ready;
    }
};

class HeldThreads {
public:
    ~HeldThreads()
    {
        s_listGone = true;
        // At exit a thread still busy is given a short while to finish its last blocks; one that
        // never does is let go rather than hang the exit.
        std::lock_guard lock(m_mutex);
        for (HeldThread &held : m_threads) {
            if (held.hasEnded(std::chrono::seconds(2)))
                held.thread.join();
            else
                held.thread.detach();
        }
    }

    void add(HeldThread held)
    {
        std::lock_guard lock(m_mutex);
        joinEndedLocked();
        m_threads.push_back(std::move(held));
    }

    int count()
    {
        std::lock_guard lock(m_mutex);
        joinEndedLocked();
        return int(m_threads.size());
    }

private:
    // Joins the threads whose work is done, so the list holds only those still running.
    void joinEndedLocked()
    {
        std::erase_if(m_threads, [](HeldThread &held) {
            if (!held.hasEnded(std::chrono::milliseconds(0)))
                return false;
            held.thread.join();
            return true;
        });
    }

    std::mutex m_mutex;
    std::vector<HeldThread> m_threads;
};

HeldThreads &heldThreads()
{
    static HeldThreads threads;
    return threads;
}

} // namespace

void joinWhenEnded(std::thread thread, std::shared_future<void> ended)
{
    if (s_listGone) {
        thread.detach();
        return;
    }
    heldThreads().add({std::move(thread), std::move(ended)});
}

int threadsLeftRunning()
{
    return s_listGone ? 0 : heldThreads().count();
}

} // namespace core
