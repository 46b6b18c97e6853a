// What writing a filtered 1280 x 720 frame into an NV12 buffer costs: the packed output (both
// planes drawn into one target, one read-back) against the per-plane way (a texture of each
// destination plane filled from the buffer, a draw into each, a read-back of each), in turns
// in the same run. The last line reads packed_vs_planes=<packed / per-plane median>.

#include "engine/GlDraw.h"
#include "engine/GlPrograms.h"
#include "engine/PackedNv12Output.h"
#include "engine/SharedGlContext.h"
#include "platform/video/TextureCache.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Each way is timed 60 times; the median is the 31st smallest of the 60.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kRounds = 60;

// Fills an RGBA8 picture in which red ramps with x, green ramps with y, blue wraps every 256 along
// diagonals and alpha is opaque. For example, at x = 640 red is 640 * 255 / 1280 = 127. It then
// uploads the picture into a texture that is allocated first, which needs the shared context
// locked.
GLuint gradientTexture()
{
    std::vector<uint8_t> texels(size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t *t = &texels[(size_t(y) * kWidth + x) * 4];
            t[0] = uint8_t(x * 255 / kWidth);
            t[1] = uint8_t(y * 255 / kHeight);
            t[2] = uint8_t((x + y) % 256);
            t[3] = 255;
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    allocGlTexture(texture, kWidth, kHeight);
    glTexSubImage2D(
        GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texture;
}

// The per-plane way the renderer takes for buffers the packed target does not fit.
struct PlaneWay {
    // The cache and both programs are made in declaration order, and then the framebuffer in the
    // constructor body, so a `PlaneWay` must be built with the GL context current.
    std::shared_ptr<video::TextureCache> cache = video::TextureCache::create();
    PlaneProgram *luma = createLumaProgram();
    PlaneProgram *chroma = createChromaProgram();
    GLuint framebuffer = 0;

    PlaneWay() { glGenFramebuffers(1, &framebuffer); }
    ~PlaneWay()
    {
        deleteLumaProgram(luma);
        deleteChromaProgram(chroma);
        glDeleteFramebuffers(1, &framebuffer);
    }
    void write(GLuint texture, const std::shared_ptr<video::PixelBuffer> &destination)
    {
        // Plane 0 is the full-size luma plane and plane 1 the interleaved chroma plane.
        auto lumaPlane = cache->createTextureFromImage(destination, 0, true);
        auto chromaPlane = cache->createTextureFromImage(destination, 1, true);
        const TextureBlit blit{texture, 1, 1, 1, 1, {0, 0, 1, 1}, {0, 0, 1, 1}, kBlitNoBlend};
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(
            GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, lumaPlane->name(), 0);
        glViewport(0, 0, kWidth, kHeight);
        setBlitSampling(texture, true);
        drawLuma(luma, &blit, 1.0f);
        glFramebufferTexture2D(
            GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, chromaPlane->name(), 0);
        // The NV12 chroma plane is half the width and half the height, so the viewport for a 1280
        // x 720 frame is 640 x 360.
        glViewport(0, 0, kWidth / 2, kHeight / 2);
        setBlitSampling(texture, false);
        drawChroma(chroma, &blit, 1.0f);
        // The plane textures are dropped before `flush`, so the flush finds them no longer held.
        lumaPlane.reset();
        chromaPlane.reset();
        cache->flush();
    }
};

// Takes the values by copy, so the caller's order is untouched. With an even count it picks the
// upper middle value: 60 values give index 30.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    createSharedGlContext();
    // Every GL call below runs under this lock until `unlockSharedGlContext` at the end.
    if (!lockSharedGlContext()) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    const GLuint texture = gradientTexture();
    auto destination = video::PixelBuffer::create(kWidth, kHeight);
    std::vector<double> packedMs, planesMs;
    {
        PackedNv12Output packed;
        PlaneWay planes;
        if (!packed.fits(*destination)) {
            std::fprintf(
                stderr, "the packed target does not fit a %d x %d buffer\n", kWidth, kHeight);
            return 1;
        }
        QElapsedTimer timer;
        // The two ways alternate within each round on the same destination buffer, so other work
        // on the machine weighs on both alike.
        for (int round = 0; round < kRounds; ++round) {
            timer.start();
            packed.write(texture, QSize(kWidth, kHeight), *destination);
            // Nanoseconds divided by 1e6 give milliseconds; for example, 1,500,000 ns gives 1.5.
            packedMs.push_back(timer.nsecsElapsed() / 1e6);
            timer.start();
            planes.write(texture, destination);
            planesMs.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    glDeleteTextures(1, &texture);
    unlockSharedGlContext();
    std::printf(
        "packed_median_ms=%.3f\nplanes_median_ms=%.3f\n", median(packedMs), median(planesMs));
    // Below 1 means the packed output is faster; for example, medians of 0.8 and 1.6 ms give 0.5.
    std::printf("packed_vs_planes=%.3f\n", median(packedMs) / median(planesMs));
    return 0;
}
