#include "platform/core/DispatchQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <future>

namespace core {

SerialQueue::SerialQueue(std::string label) : m_label(std::move(label))
{
    m_thread = std::thread([this] { run(); });
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

void SerialQueue::async(Block block)
{
    {
        std::lock_guard lock(m_mutex);
        m_blocks.push_back(std::move(block));
    }
    m_wake.notify_one();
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

bool SerialQueue::isCurrent() const { return std::this_thread::get_id() == m_thread.get_id(); }

void SerialQueue::run()
{
    for (;;) {
        Block block;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_blocks.empty(); });
            if (m_blocks.empty())
                return;
            block = std::move(m_blocks.front());
            m_blocks.pop_front();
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
