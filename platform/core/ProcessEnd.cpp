#include "platform/core/ProcessEnd.h"

#include "platform/core/DispatchQueue.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace core {

namespace {

struct Stops {
    std::mutex mutex;
    std::vector<std::function<void()>> producers; // under `mutex`
    std::vector<std::function<void()>> lastQueues; // under `mutex`
};

std::atomic<bool> g_ending{false};

Stops &stops()
{
    // Never destroyed: a worker may register while the process runs its exit-time destructors.
    static auto *registered = new Stops;
    return *registered;
}

// Runs the stops of one step; stops added meanwhile run too.
void runStops(std::vector<std::function<void()>> Stops::*step)
{
    for (std::size_t i = 0;; ++i) {
        std::function<void()> stop;
        {
            std::lock_guard lock(stops().mutex);
            if (i >= (stops().*step).size())
                return;
            stop = (stops().*step)[i];
        }
        stop();
    }
}

} // namespace

void atProcessEnd(EndStep step, std::function<void()> stop)
{
    std::lock_guard lock(stops().mutex);
    (step == EndStep::Producers ? stops().producers : stops().lastQueues)
        .push_back(std::move(stop));
}

void endWorkers()
{
    g_ending = true;
    runStops(&Stops::producers);
    finishGlobalQueue();
    runStops(&Stops::lastQueues);
}

bool processIsEnding()
{
    return g_ending.load();
}

} // namespace core
