#pragma once

#include <future>
#include <thread>

namespace core {

// A thread that cannot be joined by its owner (a serial queue destroyed by one of its own
// blocks) is handed here instead of being detached. It is joined once it has ended, at the
// latest when the process exits, so that no thread of ours is still tearing itself down while
// the C library tears down the process. `ended` becomes ready when the thread's work is done.
// Any thread may call it.
void joinWhenEnded(std::thread thread, std::shared_future<void> ended);

// How many handed-over threads are still held (not yet joined).
int threadsLeftRunning();

} // namespace core
