#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace core {

// Somewhere blocks of work can be sent.
class DispatchQueue {
public:
    using Block = std::function<void()>;
    virtual ~DispatchQueue() = default;
    virtual void async(Block block) = 0;
    // Runs `block` on the queue and waits for it; runs it at once when called from the queue.
    virtual void sync(const Block &block) = 0;
    virtual bool isCurrent() const = 0;
};

// A queue that runs its blocks one at a time, in order, on a thread of its own. The thread
// ends when the queue is destroyed or finished, after the blocks already sent have run; a block
// sent once it has ended is not run (sync() then returns without running it). A block may
// destroy its own queue: the blocks sent before that still run, on the thread, which outlives
// the queue.
class SerialQueue final : public DispatchQueue {
public:
    explicit SerialQueue(std::string label);
    ~SerialQueue() override;
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    const std::string &label() const { return m_label; }
    void async(Block block) override;
    void sync(const Block &block) override;
    // On a serial queue every block already runs alone; a barrier block is an ordered block.
    void barrierAsync(Block block) { async(std::move(block)); }
    bool isCurrent() const override;
    // Runs the blocks already sent and waits for the thread to end, as destroying the queue
    // does, for a queue that lives as long as the process: it is finished before the process
    // ends. By the queue's owner only.
    void finish();

private:
    // What the thread works from. The thread holds it too, so it stays while the thread runs
    // even when the queue is destroyed from the thread itself.
    struct State;
    static void run(const std::shared_ptr<State> &state);
    // Hands `block` to the thread; false when the thread has ended.
    bool send(Block &&block);

    std::string m_label;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

// The main thread's queue: blocks are posted to the Qt event loop.
DispatchQueue &mainQueue();

// A process-wide background queue whose blocks run concurrently on a small thread pool.
DispatchQueue &globalQueue();
// Waits until every block sent to the global queue has run and its threads have ended; blocks
// sent afterwards are not run. Only for the process's end (core::endWorkers()).
void finishGlobalQueue();

// Sends `block` to `queue` after `delay`.
void after(std::chrono::milliseconds delay, DispatchQueue &queue, DispatchQueue::Block block);

} // namespace core
