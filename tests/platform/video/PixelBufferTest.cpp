/*
 * Checks the layout of two-plane pixel buffers: a full-size luma plane followed by a half-size
 * chroma plane of interleaved Cb, Cr pairs. Rows are padded to multiples of 64 bytes, and chroma
 * sizes round up for odd dimensions. Empty or negative sizes are refused, and fill and copyFrom
 * must touch every sample.
 */
#include "platform/video/PixelBuffer.h"

#include <gtest/gtest.h>

using video::PixelBuffer;

TEST(PixelBuffer, PlanesOfOddSizesRoundChromaUp)
{
    struct Case {
        int w, h, chromaW, chromaH;
    } cases[] = {{64, 48, 32, 24}, {101, 99, 51, 50}, {1, 1, 1, 1}, {1920, 1080, 960, 540}};
    for (const Case &c : cases) {
        auto buffer = PixelBuffer::create(c.w, c.h);
        ASSERT_TRUE(buffer) << c.w << "x" << c.h;
        EXPECT_EQ(buffer->widthOfPlane(0), c.w);
        EXPECT_EQ(buffer->heightOfPlane(0), c.h);
        EXPECT_EQ(buffer->widthOfPlane(1), c.chromaW);
        EXPECT_EQ(buffer->heightOfPlane(1), c.chromaH);
        // Rows hold at least the samples and start aligned for vector code.
        EXPECT_GE(buffer->bytesPerRowOfPlane(0), c.w);
        // Each chroma row holds two bytes per chroma sample, one Cb and one Cr.
        EXPECT_GE(buffer->bytesPerRowOfPlane(1), 2 * c.chromaW);
        EXPECT_EQ(buffer->bytesPerRowOfPlane(0) % 64, 0);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer->baseAddressOfPlane(1)) % 64, 0u);
        // The chroma plane lies after the whole luma plane.
        EXPECT_GE(buffer->baseAddressOfPlane(1),
            buffer->baseAddressOfPlane(0) + buffer->bytesPerRowOfPlane(0) * c.h);
    }
}

TEST(PixelBuffer, RefusesEmptySizes)
{
    EXPECT_FALSE(PixelBuffer::create(0, 10));
    EXPECT_FALSE(PixelBuffer::create(10, -1));
}

TEST(PixelBuffer, FillAndCopyReachEverySample)
{
    auto a = PixelBuffer::create(5, 3);
    auto b = PixelBuffer::create(5, 3);
    a->fill(200, 10, 250);
    b->fill(0, 0, 0);
    ASSERT_TRUE(b->copyFrom(*a));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(b->baseAddressOfPlane(0)[y * b->bytesPerRowOfPlane(0) + x], 200);
    // A 5x3 luma plane has a 3x2 chroma plane, which sets these loop bounds.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(b->baseAddressOfPlane(1)[y * b->bytesPerRowOfPlane(1) + 2 * x], 10);
            EXPECT_EQ(b->baseAddressOfPlane(1)[y * b->bytesPerRowOfPlane(1) + 2 * x + 1], 250);
        }
    // A source of a different size is refused with false.
    EXPECT_FALSE(b->copyFrom(*PixelBuffer::create(4, 3)));
}
