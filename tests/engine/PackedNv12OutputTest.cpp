#include "engine/PackedNv12Output.h"
#include "GlFrames.h"
#include "engine/SharedGlContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The picture's colour at (x, y): a different colour for every 2 x 2 block, so chroma, which
// averages a block, and luma, which takes each pixel, both see every block apart.
QColor blockColour(int x, int y)
{
    const int bx = x / 2, by = y / 2;
    return QColor(
        (bx * 37 + by * 11) % 256, (bx * 5 + by * 53) % 256, (bx * 29 + by * 7 + 60) % 256);
}

// An RGBA texture of width x height whose blocks of `scale` x `scale` texels hold the colours of
// the destination's pixels.
GLuint pictureTexture(int width, int height, int scale)
{
    std::vector<uint8_t> texels(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QColor c = blockColour(x / scale, y / scale);
            uint8_t *t = &texels[(size_t(y) * width + x) * 4];
            t[0] = uint8_t(c.red());
            t[1] = uint8_t(c.green());
            t[2] = uint8_t(c.blue());
            t[3] = 255;
        }
    return testsupport::rgbaTexture(texels, width, height);
}

// BT.601 video range, as the luma and chroma programs compute it.
int lumaOf(QColor c)
{
    return int(
        std::lround(255 * (0.257 * c.redF() + 0.504 * c.greenF() + 0.098 * c.blueF() + 0.0627)));
}
int cbOf(QColor c)
{
    return int(
        std::lround(255 * (-0.148 * c.redF() - 0.291 * c.greenF() + 0.439 * c.blueF() + 0.5)));
}
int crOf(QColor c)
{
    return int(
        std::lround(255 * (0.439 * c.redF() - 0.368 * c.greenF() - 0.071 * c.blueF() + 0.5)));
}

struct PackedCase {
    const char *name;
    int width;
    int height;
    int scale; // texels of the texture per destination pixel, each way
};

class PackedNv12Test : public testing::Test {
protected:
    void SetUp() override
    {
        if (!sharedGlContext())
            createSharedGlContext();
        ASSERT_TRUE(lockSharedGlContext());
        output = std::make_unique<PackedNv12Output>();
    }
    void TearDown() override
    {
        output.reset();
        unlockSharedGlContext();
    }
    std::unique_ptr<PackedNv12Output> output;
};

class PackedNv12 : public PackedNv12Test, public testing::WithParamInterface<PackedCase> { };

// Every luma sample is its pixel's, every chroma pair its 2 x 2 block's, in the right place of
// each plane (the padded rows of 36 and 100 pixel wide buffers included), whether the texture
// has the destination's size or twice it.
TEST_P(PackedNv12, WritesEachPlaneAsTheDestinationStoresIt)
{
    const PackedCase c = GetParam();
    auto destination = video::PixelBuffer::create(c.width, c.height);
    ASSERT_TRUE(output->fits(*destination));
    const GLuint texture = pictureTexture(c.width * c.scale, c.height * c.scale, c.scale);
    ASSERT_TRUE(output->write(texture, QSize(c.width * c.scale, c.height * c.scale), *destination));
    glDeleteTextures(1, &texture);

    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const int got
                = destination->baseAddressOfPlane(0)[y * destination->bytesPerRowOfPlane(0) + x];
            wrong += std::abs(got - lumaOf(blockColour(x, y))) > 1;
        }
    for (int y = 0; y < c.height / 2; ++y)
        for (int x = 0; x < c.width / 2; ++x) {
            const uint8_t *pair = destination->baseAddressOfPlane(1)
                + y * destination->bytesPerRowOfPlane(1) + 2 * x;
            const QColor block = blockColour(2 * x, 2 * y);
            wrong += std::abs(pair[0] - cbOf(block)) > 1;
            wrong += std::abs(pair[1] - crOf(block)) > 1;
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PackedNv12,
    testing::Values(PackedCase{"unpadded", 64, 48, 1}, PackedCase{"padded", 36, 10, 1},
        PackedCase{"padded_wide", 100, 6, 1}, PackedCase{"scaled", 64, 48, 2},
        PackedCase{"taller_than_1024_rows", 16, 1100, 1}),
    [](const testing::TestParamInfo<PackedCase> &info) { return std::string(info.param.name); });

// A width the packed rows cannot split into whole texels, or an odd height, goes the per-plane
// way.
TEST_F(PackedNv12Test, RefusesWidthsNotDivisibleByFourAndOddHeights)
{
    EXPECT_FALSE(output->fits(*video::PixelBuffer::create(66, 48)));
    EXPECT_FALSE(output->fits(*video::PixelBuffer::create(64, 47)));
    EXPECT_TRUE(output->fits(*video::PixelBuffer::create(64, 46)));
}

} // namespace
