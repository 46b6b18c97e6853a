#include "platform/core/DispatchQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>

namespace core {

struct SerialQueue::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Block> blocks; // under `mutex`
    bool stopping = false; // under `mutex`
    bool ended = false; // under `mutex`: the thread takes no more blocks
};

namespace {

// The state of the queue whose thread this is, if any.
thread_local const void *t_runningQueue = nullptr;

} // namespace

SerialQueue::SerialQueue(std::string label)
    : m_label(std::move(label))
    , m_state(std::make_shared<State>())
{
    m_thread = std::thread([state = m_state] { run(state); });
}

SerialQueue::~SerialQueue()
{
    finish();
}

void SerialQueue::finish()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->wake.notify_all();
    if (!m_thread.joinable())
        return;
    // A block destroying its own queue cannot wait for the thread it runs on; the thread goes
    // on with the blocks left and ends by itself.
    if (isCurrent())
        m_thread.detach();
    else
        m_thread.join();
}

bool SerialQueue::send(Block &&block)
{
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->ended)
            return false;
        m_state->blocks.push_back(std::move(block));
    }
    m_state->wake.notify_one();
    return true;
}

void SerialQueue::async(Block block)
{
    send(std::move(block));
}

void SerialQueue::sync(const Block &block)
{
    if (isCurrent()) {
        block();
        return;
    }
    std::promise<void> done;
    if (!send([&] {
            block();
            done.set_value();
        }))
        return;
    done.get_future().wait();
}

bool SerialQueue::isCurrent() const
{
    return t_runningQueue == m_state.get();
}

void SerialQueue::run(const std::shared_ptr<State> &state)
{
    t_runningQueue = state.get();
    for (;;) {
        Block block;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return state->stopping || !state->blocks.empty(); });
            if (state->blocks.empty()) {
                state->ended = true;
                return;
            }
            block = std::move(state->blocks.front());
            state->blocks.pop_front();
        }
        block();
    }
}

namespace {

class MainQueue final : public DispatchQueue {
public:
    void async(Block block) override
    {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(app, std::move(block), Qt::QueuedConnection);
    }

    void sync(const Block &block) override
    {
        if (isCurrent()) {
            block();
            return;
        }
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(app, block, Qt::BlockingQueuedConnection);
    }

    bool isCurrent() const override
    {
        QCoreApplication *app = QCoreApplication::instance();
        return app && QThread::currentThread() == app->thread();
    }
};

class GlobalQueue final : public DispatchQueue {
public:
    GlobalQueue() { m_pool.setMaxThreadCount(std::max(4, QThread::idealThreadCount())); }

    void async(Block block) override
    {
        std::lock_guard lock(m_mutex);
        if (!m_ended)
            m_pool.start(std::move(block));
    }

    void sync(const Block &block) override { block(); }

    bool isCurrent() const override { return false; }

    void finish()
    {
        // Blocks sent by blocks still running are waited for too.
        m_pool.waitForDone();
        std::lock_guard lock(m_mutex);
        m_ended = true;
    }

private:
    std::mutex m_mutex;
    bool m_ended = false; // under m_mutex
    QThreadPool m_pool;
};

GlobalQueue &theGlobalQueue()
{
    // Never destroyed: it is finished before the process ends, and a block sent later is
    // dropped by it.
    static auto *queue = new GlobalQueue;
    return *queue;
}

} // namespace

DispatchQueue &mainQueue()
{
    // Never destroyed: a worker may still post to it while the process runs its exit-time
    // destructors.
    static auto *queue = new MainQueue;
    return *queue;
}

DispatchQueue &globalQueue()
{
    return theGlobalQueue();
}

void finishGlobalQueue()
{
    theGlobalQueue().finish();
}

void after(std::chrono::milliseconds delay, DispatchQueue &queue, DispatchQueue::Block block)
{
    if (&queue == &mainQueue()) {
        // The timer must start on the main thread, whose event loop fires it.
        mainQueue().async([delay, block = std::move(block)]() mutable {
            QTimer::singleShot(delay, QCoreApplication::instance(), std::move(block));
        });
        return;
    }
    globalQueue().async([delay, &queue, block = std::move(block)]() mutable {
        std::this_thread::sleep_for(delay);
        queue.async(std::move(block));
    });
}

} // namespace core
