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
};

SerialQueue::SerialQueue(std::string label)
    : m_label(std::move(label))
    , m_state(std::make_shared<State>())
{
    m_thread = std::thread([state = m_state] { run(state); });
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->wake.notify_all();
    // A block destroying its own queue cannot wait for the thread it runs on; the thread goes
    // on with the blocks left and ends by itself.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

void SerialQueue::async(Block block)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->blocks.push_back(std::move(block));
    }
    m_state->wake.notify_one();
}

void SerialQueue::sync(const Block &block)
{
    if (isCurrent()) {
        block();
        return;
    }
    std::promise<void> done;
    async([&] {
        block();
        done.set_value();
    });
    done.get_future().wait();
}

bool SerialQueue::isCurrent() const
{
    return std::this_thread::get_id() == m_thread.get_id();
}

void SerialQueue::run(const std::shared_ptr<State> &state)
{
    for (;;) {
        Block block;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return state->stopping || !state->blocks.empty(); });
            if (state->blocks.empty())
                return;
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

    void async(Block block) override { m_pool.start(std::move(block)); }

    void sync(const Block &block) override { block(); }

    bool isCurrent() const override { return false; }

private:
    QThreadPool m_pool;
};

} // namespace

DispatchQueue &mainQueue()
{
    static MainQueue queue;
    return queue;
}

DispatchQueue &globalQueue()
{
    // Never destroyed: blocks may still be running when static destructors run.
    static GlobalQueue *queue = new GlobalQueue;
    return *queue;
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
