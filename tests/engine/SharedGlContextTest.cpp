/*
 * Checks that locking the shared GL context makes it current on the calling thread, that unlocking
 * releases it, and that another thread can then lock it and have it current.
 */
#include "engine/SharedGlContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(SharedGlContext, LockMakesItCurrentAndUnlockHandsItToAnotherThread)
{
    createSharedGlContext();
    auto context = lockSharedGlContext();
    ASSERT_TRUE(context);
    EXPECT_EQ(context, sharedGlContext());
    EXPECT_TRUE(context->isCurrent());
    unlockSharedGlContext();
    EXPECT_FALSE(context->isCurrent());

    // Atomic because the other thread writes it and this one reads it after join.
    std::atomic<bool> tookIt = false;
    std::thread other([&] {
        auto locked = lockSharedGlContext();
        tookIt = locked && locked->isCurrent();
        unlockSharedGlContext();
    });
    other.join();
    EXPECT_TRUE(tookIt);
}
