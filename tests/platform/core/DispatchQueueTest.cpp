#include "platform/core/DispatchQueue.h"
#include "tests/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace core;

TEST(SerialQueue, RunsBlocksInOrderOnItsOwnThread)
{
    SerialQueue queue("test.serial");
    std::vector<int> order;
    std::thread::id worker;
    for (int i = 0; i < 100; ++i)
        queue.async([&, i] {
            order.push_back(i);
            worker = std::this_thread::get_id();
        });
    queue.barrierAsync([&] { order.push_back(-1); });
    queue.sync([] {});
    ASSERT_EQ(order.size(), 101u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_EQ(order.back(), -1);
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(SerialQueue, SyncFromTheQueueItselfDoesNotDeadlock)
{
    SerialQueue queue("test.reentrant");
    bool inner = false;
    queue.sync([&] {
        EXPECT_TRUE(queue.isCurrent());
        queue.sync([&] { inner = true; });
    });
    EXPECT_TRUE(inner);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(SerialQueue, DestructionRunsWhatWasSent)
{
    std::atomic<int> ran{0};
    {
        SerialQueue queue("test.drain");
        for (int i = 0; i < 10; ++i)
            queue.async([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 10);
}

// Whoever owns a queue may be one of its own blocks (a compositor released on its queue): the
// block destroys the queue, and the blocks sent before that still run.
TEST(SerialQueue, ABlockMayDestroyItsOwnQueue)
{
    std::promise<void> sent;
    std::promise<void> ranAfter;
    auto *queue = new SerialQueue("test.self-destroying");
    queue->async([queue, allSent = sent.get_future().share()] {
        allSent.wait();
        delete queue;
    });
    queue->async([&ranAfter] { ranAfter.set_value(); });
    sent.set_value();
    EXPECT_EQ(ranAfter.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

// A queue that lives as long as the process is finished at its end: what was sent runs, and
// what those blocks send too; then the thread ends, and what is sent afterwards (a GL object
// given back by an exit-time destructor) is dropped, a sync() included, instead of waiting for
// a thread that is gone.
TEST(SerialQueue, FinishRunsWhatWasSentThenDropsWhatComesLater)
{
    SerialQueue queue("test.finish");
    std::atomic<int> ran{0};
    for (int i = 0; i < 10; ++i)
        queue.async([&] { ++ran; });
    queue.async([&] { queue.async([&] { ++ran; }); });
    queue.finish();
    EXPECT_EQ(ran.load(), 11);

    queue.async([&] { ++ran; });
    queue.sync([&] { ++ran; });
    EXPECT_EQ(ran.load(), 11);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(MainQueue, BlocksRunOnTheMainThreadThroughTheEventLoop)
{
    std::atomic<bool> onMain{false};
    std::atomic<bool> ran{false};
    globalQueue().async([&] {
        mainQueue().async([&] {
            onMain = QThread::currentThread() == QCoreApplication::instance()->thread();
            ran = true;
        });
    });
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return ran.load(); }));
    EXPECT_TRUE(onMain.load());
}

// A block sent after a delay runs on its queue, and not before the delay has passed since it
// was sent. How much later it runs is the machine's load, not the queue's, and is not checked.
TEST(After, WaitsTheDelayBeforeRunning)
{
    SerialQueue serial("test.after");
    const struct {
        const char *name;
        DispatchQueue &queue;
        std::chrono::milliseconds delay;
    } cases[] = {{"main queue", mainQueue(), std::chrono::milliseconds(150)},
        {"serial queue", serial, std::chrono::milliseconds(20)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Shared with the block, which may run after a wait that gave up.
        struct Run {
            QElapsedTimer sent;
            std::atomic<qint64> ranAfterMs{-1};
            std::atomic<bool> onQueue{false};
        };
        auto run = std::make_shared<Run>();
        run->sent.start();
        after(c.delay, c.queue, [run, &queue = c.queue] {
            run->onQueue = queue.isCurrent();
            run->ranAfterMs = run->sent.elapsed();
        });
        ASSERT_TRUE(testsupport::runEventsUntil([run] { return run->ranAfterMs >= 0; }, 30000));
        EXPECT_GE(run->ranAfterMs.load(), c.delay.count());
        EXPECT_TRUE(run->onQueue.load());
    }
}
