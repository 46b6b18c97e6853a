#include "engine/RgbaToNv12.h"
#include "GlFrames.h"
#include "engine/PackedNv12Output.h"
#include "engine/SharedGlContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace rgbatonv12test {

// RGBA pixels that differ from each neighbour in every channel, with the extremes of each
// channel, so a chroma sample that took fewer than its four pixels, or clamped wrongly, shows.
std::vector<uint8_t> patternedPicture(int width, int height)
{
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t *p = &rgba[(size_t(y) * width + x) * 4];
            p[0] = uint8_t(x % 5 == 0 ? 255 : (x * 37 + y * 11) % 256);
            p[1] = uint8_t(y % 3 == 0 ? 0 : (x * 5 + y * 53) % 256);
            p[2] = uint8_t((x + y) % 4 == 0 ? 255 : (x * 29 + y * 7) % 256);
            p[3] = 255;
        }
    return rgba;
}

// What the GL packing programs write of `rgba` into a destination of its size.
std::shared_ptr<video::PixelBuffer> writtenByThePrograms(
    const std::vector<uint8_t> &rgba, int width, int height)
{
    auto destination = video::PixelBuffer::create(width, height);
    const GLuint texture = testsupport::rgbaTexture(rgba, width, height);
    PackedNv12Output output;
    const bool written
        = output.fits(*destination) && output.write(texture, QSize(width, height), *destination);
    glDeleteTextures(1, &texture);
    EXPECT_TRUE(written);
    return destination;
}

// The samples of `plane` in which `got` and `want` differ by more than one step, reported.
int differingSamples(const video::PixelBuffer &got, const video::PixelBuffer &want, int plane)
{
    int differing = 0;
    const int width = got.width(); // chroma rows: width / 2 pairs of two samples
    for (int y = 0; y < got.heightOfPlane(plane); ++y)
        for (int x = 0; x < width; ++x) {
            const int g
                = got.baseAddressOfPlane(plane)[size_t(y) * got.bytesPerRowOfPlane(plane) + x];
            const int w
                = want.baseAddressOfPlane(plane)[size_t(y) * want.bytesPerRowOfPlane(plane) + x];
            if (std::abs(g - w) > 1 && differing++ < 5)
                ADD_FAILURE() << "plane " << plane << " sample " << x << "," << y << ": " << g
                              << " where the programs give " << w;
        }
    return differing;
}

struct SizeCase {
    int width;
    int height;
};

class RgbaToNv12 : public testing::TestWithParam<SizeCase> { };

// The CPU conversion stands in for the GL packing pass on exported frames, so both give the
// same planes, padded rows included: every sample within one step (the sampler rounds the
// average of a chroma block to a byte before converting it, the CPU does not).
TEST_P(RgbaToNv12, GivesThePlanesOfThePackingPrograms)
{
    const SizeCase c = GetParam();
    if (!sharedGlContext())
        createSharedGlContext();
    ASSERT_TRUE(lockSharedGlContext());
    const std::vector<uint8_t> picture = patternedPicture(c.width, c.height);
    const auto want = writtenByThePrograms(picture, c.width, c.height);
    unlockSharedGlContext();

    // The picture's rows a little longer than its pixels, as a read-back may leave them.
    const int bytesPerRow = c.width * 4 + 12;
    std::vector<uint8_t> rows(size_t(bytesPerRow) * c.height, 0);
    for (int y = 0; y < c.height; ++y)
        std::copy_n(&picture[size_t(y) * c.width * 4], c.width * 4, &rows[size_t(y) * bytesPerRow]);
    auto got = video::PixelBuffer::create(c.width, c.height);
    convertRgbaToNv12(rows.data(), bytesPerRow, *got);
    EXPECT_EQ(differingSamples(*got, *want, 0), 0);
    EXPECT_EQ(differingSamples(*got, *want, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RgbaToNv12,
    testing::Values(SizeCase{4, 2}, SizeCase{36, 10}, SizeCase{64, 48}, SizeCase{100, 6}),
    [](const testing::TestParamInfo<SizeCase> &info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace rgbatonv12test
