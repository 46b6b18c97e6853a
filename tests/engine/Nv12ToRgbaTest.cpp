#include "engine/Nv12ToRgba.h"
#include "engine/GlDraw.h"
#include "engine/GlPrograms.h"
#include "engine/SharedGlContext.h"
#include "platform/video/TextureCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace nv12torgbatest {

// A picture whose luma and chroma change from sample to sample, with hard chroma edges and the
// extremes of video range, so interpolation and clamping show.
std::shared_ptr<video::PixelBuffer> patternedSource(int width, int height)
{
    auto buffer = video::PixelBuffer::create(width, height);
    for (int y = 0; y < height; ++y) {
        uint8_t *luma = buffer->baseAddressOfPlane(0) + y * buffer->bytesPerRowOfPlane(0);
        for (int x = 0; x < width; ++x)
            luma[x] = uint8_t(16 + (x * 37 + y * 91) % 220);
    }
    for (int y = 0; y < height / 2; ++y) {
        uint8_t *chroma = buffer->baseAddressOfPlane(1) + y * buffer->bytesPerRowOfPlane(1);
        for (int i = 0; i < width / 2; ++i) {
            chroma[2 * i] = uint8_t(i % 3 == 0 ? 16 : 240 - (i * 29 + y * 53) % 200);
            chroma[2 * i + 1] = uint8_t(y % 2 ? 240 : 16 + (i * 71) % 224);
        }
    }
    return buffer;
}

// What the GL conversion program draws of `source` into `w` x `h` pixels through `transform`
// (the identity by default), as the renderer draws it (luma texel for texel, chroma
// interpolated), RGBA bytes row 0 first.
std::vector<uint8_t> drawnByTheProgram(const std::shared_ptr<video::PixelBuffer> &source,
    const core::AffineTransform &transform = {}, int w = 0, int h = 0)
{
    w = w ? w : source->width();
    h = h ? h : source->height();
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    auto cache = video::TextureCache::create();
    YuvToRgbProgram *program = createYuvToRgbProgram(w, h);
    auto luma = cache->createTextureFromImage(source, 0);
    auto chroma = cache->createTextureFromImage(source, 1);
    EXPECT_TRUE(program && yuvToRgbTarget(program) && luma && chroma);
    if (program && yuvToRgbTarget(program) && luma && chroma) {
        float matrix[16];
        yuvToRgbMatrix(transform, matrix);
        setBlitSampling(luma->name(), true);
        setBlitSampling(chroma->name(), false);
        drawYuvToRgb(program, luma->name(), chroma->name(), matrix);
        bindGlRenderTarget(yuvToRgbTarget(program));
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    luma.reset();
    chroma.reset();
    deleteYuvToRgbProgram(program);
    return rgba;
}

struct SizeCase {
    int width;
    int height;
};

class Nv12ToRgba : public testing::TestWithParam<SizeCase> { };

// The CPU conversion stands in for the GL pass on exported frames, so both must give the same
// pixels, edges and padded rows included: every channel within two steps, the most that the
// sampler's own rounding of an interpolated chroma sample (one step) comes to through the
// conversion's largest coefficient.
TEST_P(Nv12ToRgba, GivesThePixelsOfTheConversionProgram)
{
    const SizeCase c = GetParam();
    if (!sharedGlContext())
        createSharedGlContext();
    ASSERT_TRUE(lockSharedGlContext());
    const auto source = patternedSource(c.width, c.height);
    const std::vector<uint8_t> want = drawnByTheProgram(source);
    unlockSharedGlContext();

    // Rows a little longer than the picture: the padding stays as it was.
    const int bytesPerRow = c.width * 4 + 8;
    std::vector<uint8_t> got(size_t(bytesPerRow) * c.height, 7);
    convertNv12ToRgba(*source, got.data(), bytesPerRow);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width * 4; ++x) {
            const int g = got[size_t(y) * bytesPerRow + x];
            const int w = want[(size_t(y) * c.width) * 4 + x];
            if (std::abs(g - w) > 2 && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x / 4 << "," << y << " channel " << x % 4 << ": " << g
                              << " where the program gives " << w;
        }
        for (int x = c.width * 4; x < bytesPerRow; ++x)
            EXPECT_EQ(got[size_t(y) * bytesPerRow + x], 7) << "padding of row " << y;
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Nv12ToRgba,
    testing::Values(SizeCase{2, 2}, SizeCase{16, 8}, SizeCase{36, 10}, SizeCase{64, 32}),
    [](const testing::TestParamInfo<SizeCase> &info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace nv12torgbatest
