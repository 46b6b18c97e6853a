#pragma once

#include <functional>

namespace core {

// How a process ends its workers. When the program or a test executable is done, workers may
// still be at work: an export, a device being opened, blocks on the global queue, GL work on
// the GPU kit's queue. They are stopped in this order, before the process destroys its static
// objects, so that no worker reaches one destroyed under it:
//  1. Producers: the threads that send work to the queues below (exports are cancelled, device
//     openings abandoned) end, and are waited for.
//  2. The global queue runs what it has and its threads end. Network transfers among its
//     blocks give up within about a second (processIsEnding()): this step does not wait for
//     the network.
//  3. LastQueues: the queues every other worker may leave work on (the GPU kit's, which gives
//     GL objects back) run it and their threads end.
// Whoever starts such workers registers how they are stopped; main() calls endWorkers() once.
enum class EndStep { Producers, LastQueues };

// Adds `stop` to `step`; stops of one step run in the order they were added. Any thread.
void atProcessEnd(EndStep step, std::function<void()> stop);

// Runs the steps above, once, after the event loop has ended and the windows (with the players,
// cameras and screens they own) are gone. Work sent afterwards is not run. Main thread.
void endWorkers();

// True from the moment endWorkers() begins. Work that waits on something outside the process
// (a network transfer) asks it and gives up, so the process's end does not wait for the
// network. Any thread.
bool processIsEnding();

} // namespace core
