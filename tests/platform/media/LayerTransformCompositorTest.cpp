#include "platform/media/LayerTransformCompositor.h"
#include "platform/video/PixelBuffer.h"

#include <gtest/gtest.h>

namespace {

using media::LayerTransformCompositor;

// A buffer whose every luma sample tells its place (10 y + x) and every chroma pair (Cb = 100 +
// 10 y + x, Cr = 200 - that) its own, so a moved sample shows where it came from.
std::shared_ptr<video::PixelBuffer> numbered(int width, int height)
{
    auto buffer = video::PixelBuffer::create(width, height);
    for (int y = 0; y < buffer->heightOfPlane(0); ++y)
        for (int x = 0; x < buffer->widthOfPlane(0); ++x)
            buffer->baseAddressOfPlane(0)[y * buffer->bytesPerRowOfPlane(0) + x]
                = static_cast<uint8_t>(10 * y + x);
    for (int y = 0; y < buffer->heightOfPlane(1); ++y)
        for (int x = 0; x < buffer->widthOfPlane(1); ++x) {
            uint8_t *pair
                = buffer->baseAddressOfPlane(1) + y * buffer->bytesPerRowOfPlane(1) + 2 * x;
            pair[0] = static_cast<uint8_t>(100 + 10 * y + x);
            pair[1] = static_cast<uint8_t>(200 - 10 * y - x);
        }
    return buffer;
}

int luma(const video::PixelBuffer &b, int x, int y)
{
    return b.baseAddressOfPlane(0)[y * b.bytesPerRowOfPlane(0) + x];
}

int cb(const video::PixelBuffer &b, int x, int y)
{
    return b.baseAddressOfPlane(1)[y * b.bytesPerRowOfPlane(1) + 2 * x];
}

} // namespace

TEST(LayerTransformCompositor, AQuarterTurnMovesEverySampleWhereTheTurnTakesIt)
{
    // 4 x 2 turned a quarter clockwise into 2 x 4: (x, y) -> (2 - y, x).
    const auto source = numbered(4, 2);
    auto destination = video::PixelBuffer::create(2, 4);
    destination->fill(16, 128, 128);
    LayerTransformCompositor::drawTransformed(*source, {0, 1, -1, 0, 2, 0}, *destination);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(luma(*destination, x, y), luma(*source, y, 1 - x)) << x << "," << y;
    // The one chroma row of the source becomes the one chroma column.
    EXPECT_EQ(cb(*destination, 0, 0), cb(*source, 0, 0));
    EXPECT_EQ(cb(*destination, 0, 1), cb(*source, 1, 0));
}

TEST(LayerTransformCompositor, ATranslationCropsAndLeavesUncoveredSamplesAlone)
{
    const auto source = numbered(8, 4);
    auto cropped = video::PixelBuffer::create(4, 4);
    LayerTransformCompositor::drawTransformed(
        *source, core::AffineTransform::makeTranslation(-2, 0), *cropped);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(luma(*cropped, x, y), luma(*source, x + 2, y));
    EXPECT_EQ(cb(*cropped, 0, 0), cb(*source, 1, 0));

    // Moved right inside a wider frame: the columns it does not reach keep their black.
    auto framed = video::PixelBuffer::create(12, 4);
    framed->fill(16, 128, 128);
    LayerTransformCompositor::drawTransformed(
        *source, core::AffineTransform::makeTranslation(2, 0), *framed);
    EXPECT_EQ(luma(*framed, 0, 0), 16);
    EXPECT_EQ(luma(*framed, 1, 3), 16);
    EXPECT_EQ(luma(*framed, 2, 1), luma(*source, 0, 1));
    EXPECT_EQ(luma(*framed, 9, 3), luma(*source, 7, 3));
    EXPECT_EQ(luma(*framed, 10, 0), 16);
    EXPECT_EQ(cb(*framed, 0, 0), 128);
    EXPECT_EQ(cb(*framed, 1, 0), cb(*source, 0, 0));
}

TEST(LayerTransformCompositor, ASingularOrFarOffTransformDrawsNothing)
{
    const auto source = numbered(4, 4);
    const core::AffineTransform transforms[] = {
        {0, 0, 0, 0, 1, 1},
        core::AffineTransform::makeTranslation(1e12, -1e12),
        core::AffineTransform::makeScale(1e-5, 1e-5),
    };
    for (const core::AffineTransform &transform : transforms) {
        auto destination = video::PixelBuffer::create(4, 4);
        destination->fill(16, 128, 128);
        LayerTransformCompositor::drawTransformed(*source, transform, *destination);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(luma(*destination, x, y), 16) << transform.tx << " " << transform.a;
    }
}
