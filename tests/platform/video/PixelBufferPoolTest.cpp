/*
 * Checks a pool of equally sized pixel buffers. The pool hands buffers out up to an optional limit
 * and counts those in use. It takes each buffer back when its last shared pointer goes, then
 * reuses the memory. Buffers stay usable after the pool itself is destroyed.
 */
#include "platform/video/PixelBufferPool.h"

#include <gtest/gtest.h>

using video::PixelBufferPool;

TEST(PixelBufferPool, ReusesTheMemoryOfReleasedBuffers)
{
    auto pool = PixelBufferPool::create(32, 16);
    auto first = pool->createPixelBuffer();
    ASSERT_TRUE(first);
    const uint8_t *memory = first->baseAddressOfPlane(0);
    EXPECT_EQ(pool->buffersInUse(), 1);
    first.reset();
    EXPECT_EQ(pool->buffersInUse(), 0);
    auto second = pool->createPixelBuffer();
    // The same plane address shows the released buffer's memory was handed out again rather than
    // newly allocated.
    EXPECT_EQ(second->baseAddressOfPlane(0), memory);
    EXPECT_EQ(second->width(), 32);
    EXPECT_EQ(second->height(), 16);
}

TEST(PixelBufferPool, AnswersNullAtItsLimit)
{
    // The third argument caps the live buffers at two, so a third request answers null until one
    // is released.
    auto pool = PixelBufferPool::create(8, 8, 2);
    auto a = pool->createPixelBuffer();
    auto b = pool->createPixelBuffer();
    EXPECT_TRUE(a && b);
    EXPECT_FALSE(pool->createPixelBuffer());
    b.reset();
    EXPECT_TRUE(pool->createPixelBuffer());
}

TEST(PixelBufferPool, BuffersOutliveTheirPool)
{
    auto pool = PixelBufferPool::create(8, 8);
    auto buffer = pool->createPixelBuffer();
    pool.reset();
    buffer->fill(16, 128, 128);
    EXPECT_EQ(buffer->baseAddressOfPlane(0)[0], 16);
}
