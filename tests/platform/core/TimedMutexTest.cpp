/*
 * Tests core::TimedMutex with the standard lock interface from two sides. While held by one
 * thread, another thread's try_lock and short try_lock_for fail, and a long try_lock_for succeeds
 * once the holder unlocks. Under load, std::unique_lock with a timeout and std::lock_guard keep
 * each other's increments apart.
 */
#include "platform/core/TimedMutex.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

using core::TimedMutex;

TEST(TimedMutex, AHeldMutexRefusesOtherThreadsUntilItIsUnlocked)
{
    TimedMutex mutex;
    mutex.lock();
    // Run on a second thread so the refusal comes from ownership by another thread.
    auto tryNow = std::async(std::launch::async, [&] { return mutex.try_lock(); });
    EXPECT_FALSE(tryNow.get());
    auto tryShortly = std::async(
        std::launch::async, [&] { return mutex.try_lock_for(std::chrono::milliseconds(20)); });
    EXPECT_FALSE(tryShortly.get());

    // A waiter with time to spare gets the mutex once it is unlocked.
    std::promise<void> waiting;
    auto tryLong = std::async(std::launch::async, [&] {
        waiting.set_value();
        const bool locked = mutex.try_lock_for(std::chrono::seconds(30));
        if (locked)
            mutex.unlock();
        return locked;
    });
    // Unlocks only after the waiter has started, so the unlock normally lands during its 30-second
    // wait.
    waiting.get_future().wait();
    mutex.unlock();
    EXPECT_TRUE(tryLong.get());
    EXPECT_TRUE(mutex.try_lock());
    mutex.unlock();
}

TEST(TimedMutex, KeepsThreadsOutOfEachOthersWork)
{
    TimedMutex mutex;
    int counter = 0;
    auto add = [&](bool timed) {
        for (int i = 0; i < 5000; ++i) {
            if (timed) {
                // The timed unique_lock constructor calls try_lock_for; owns_lock reports whether
                // it got the mutex.
                std::unique_lock lock(mutex, std::chrono::seconds(30));
                ASSERT_TRUE(lock.owns_lock());
                ++counter;
            } else {
                std::lock_guard lock(mutex);
                ++counter;
            }
        }
    };
    std::thread timed(add, true);
    std::thread plain(add, false);
    timed.join();
    plain.join();
    // Two threads of 5000 each give 10000; any lost update shows as a shortfall.
    EXPECT_EQ(counter, 10000);
}
