/*
 * Checks the GL drawing helpers one behaviour per test: render targets, blend modes of a textured
 * quad, flipping by a negative destination height, the luma and chroma plane programs, the
 * YUV-to-RGB round trip, and the report of a shader that fails to build. Before each test the
 * fixture makes the shared context current under its lock and builds one copy program. It records
 * every texture and target it makes, so TearDown deletes them while still locked. Pixels go in and
 * come out as RGBA quadruples, row 0 first.
 */
#include "engine/GlDraw.h"
#include "engine/FrameBufferObject.h"
#include "engine/GlPrograms.h"
#include "engine/SharedGlContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

using Pixel = std::array<int, 4>;

// Every test draws with the shared context current and the GL mutex held.
class GlDraw : public testing::Test {
protected:
    // The shared context is made once and reused by later tests. The lock must come before any GL
    // call, including building the copy program.
    void SetUp() override
    {
        if (!sharedGlContext())
            createSharedGlContext();
        ASSERT_TRUE(lockSharedGlContext());
        m_copy = createCopyProgram();
        ASSERT_NE(m_copy, nullptr);
    }
    void TearDown() override
    {
        // Deletion runs while the context is still locked, and unlocking comes last, so every GL
        // call stays inside the lock.
        deleteCopyProgram(m_copy);
        for (GLuint texture : m_textures)
            glDeleteTextures(1, &texture);
        for (FrameBufferObject *target : m_targets)
            deleteGlRenderTarget(target);
        unlockSharedGlContext();
    }

    // A texture of `width` x `pixels / width` from RGBA bytes, row 0 first.
    GLuint texture(int width, const std::vector<Pixel> &pixels)
    {
        // Height is pixels.size() / width with integer division, so the count must be a multiple
        // of width; e.g. three pixels at width 3 give a 3 x 1 texture.
        std::vector<unsigned char> bytes;
        for (const Pixel &p : pixels)
            bytes.insert(bytes.end(), p.begin(), p.end());
        GLuint name = 0;
        glGenTextures(1, &name);
        allocGlTexture(name, width, int(pixels.size()) / width);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, int(pixels.size()) / width, 0, GL_RGBA,
            GL_UNSIGNED_BYTE, bytes.data());
        // Nearest filtering makes each fragment take exactly one texel, so a 1 x 2 red/blue source
        // never blends its rows into purple.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        m_textures.push_back(name);
        return name;
    }

    FrameBufferObject *target(int width, int height)
    {
        FrameBufferObject *made = createGlRenderTarget(width, height);
        m_targets.push_back(made);
        return made;
    }

    // Fills the target with one colour.
    void fill(FrameBufferObject *fbo, Pixel colour)
    {
        bindGlRenderTarget(fbo);
        // Channels are scaled from 0..255 to 0..1, and the target is left bound afterwards.
        glClearColor(colour[0] / 255.f, colour[1] / 255.f, colour[2] / 255.f, colour[3] / 255.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    std::vector<Pixel> read(FrameBufferObject *fbo)
    {
        bindGlRenderTarget(fbo);
        // Reads width x height x 4 bytes, row 0 first, rebinds the default framebuffer and groups
        // each four bytes into one Pixel.
        std::vector<unsigned char> bytes(fbo->width * fbo->height * 4);
        glReadPixels(0, 0, GLsizei(fbo->width), GLsizei(fbo->height), GL_RGBA, GL_UNSIGNED_BYTE,
            bytes.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        std::vector<Pixel> pixels;
        for (size_t i = 0; i < bytes.size(); i += 4)
            pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
        return pixels;
    }

    static TextureBlit unitBlit(GLuint name, int mode)
    {
        // Both rectangles cover the whole unit square; tests narrow the destination by editing it
        // as x, y, width, height, e.g. destination[2] = 0.5 covers the left half.
        return {name, 1, 1, 1, 1, {0, 0, 1, 1}, {0, 0, 1, 1}, mode};
    }

    CopyProgram *m_copy = nullptr;
    std::vector<GLuint> m_textures;
    std::vector<FrameBufferObject *> m_targets;
};

void expectNear(const Pixel &got, const Pixel &want, int tolerance)
{
    for (size_t c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(got[c] - want[c]), tolerance) << "channel " << c;
}

} // namespace

TEST_F(GlDraw, RenderTargetStartsTransparentAndAnEmptyOneIsRefused)
{
    FrameBufferObject *made = target(4, 2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->width, 4u);
    EXPECT_EQ(made->pointer, nullptr);
    for (const Pixel &p : read(made))
        EXPECT_EQ(p, (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(createGlRenderTarget(0, 0), nullptr);
    deleteGlRenderTarget(nullptr); // nothing to do, nothing to crash on
}

TEST_F(GlDraw, BlendModesCombineTextureAndTarget)
{
    const Pixel existing{200, 40, 100, 128};
    const Pixel drawn{60, 160, 100, 64};
    struct Case {
        int mode;
        Pixel inside; // where the quad lands (left half)
        Pixel outside; // the right half
    };
    // Max and Min work channel by channel. Replace leaves the right half transparent although it
    // was filled, while NoBlend keeps the fill there. Over, worked: 1 - 64/255 is about 0.749, so
    // 200, 40, 100, 128 scale to 150, 30, 75, 96.
    const Case cases[] = {
        {kBlitReplace, drawn, {0, 0, 0, 0}},
        {kBlitMax, {200, 160, 100, 128}, existing},
        {kBlitMin, {60, 40, 100, 64}, existing},
        // drawn + existing x (1 - 64/255)
        {kBlitOver, {60 + 150, 160 + 30, 100 + 75, 64 + 96}, existing},
        {kBlitNoBlend, drawn, existing},
    };
    const GLuint source = texture(1, {drawn});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // A fresh 2 x 1 target per case keeps one mode's output from feeding the next: pixel 0 is
        // under the quad, pixel 1 is not.
        FrameBufferObject *fbo = target(2, 1);
        fill(fbo, existing);
        TextureBlit blit = unitBlit(source, c.mode);
        blit.destination[2] = 0.5f;
        drawTextureQuad(m_copy, &blit);
        // Drawing must leave blending off and the default framebuffer bound, so no state leaks
        // into later GL use.
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        GLint bound = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(bound, 0);
        const std::vector<Pixel> pixels = read(fbo);
        expectNear(pixels[0], c.inside, 1);
        expectNear(pixels[1], c.outside, 1);
    }
}

TEST_F(GlDraw, DestinationRectangleWithNegativeHeightFlipsThePicture)
{
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const GLuint source = texture(1, {red, blue}); // row 0 red, row 1 blue
    FrameBufferObject *straight = target(1, 2);
    FrameBufferObject *flipped = target(1, 2);

    TextureBlit blit = unitBlit(source, kBlitReplace);
    bindGlRenderTarget(straight);
    drawTextureQuad(m_copy, &blit);
    // With y = 1 and height = -1 the quad runs from 1 down to 0, so texture row 0 lands in target
    // row 1.
    blit.destination[1] = 1;
    blit.destination[3] = -1;
    bindGlRenderTarget(flipped);
    drawTextureQuad(m_copy, &blit);

    EXPECT_EQ(read(straight), (std::vector<Pixel>{red, blue}));
    EXPECT_EQ(read(flipped), (std::vector<Pixel>{blue, red}));
}

TEST_F(GlDraw, LumaAndChromaWriteVideoRangePlanes)
{
    const GLuint source = texture(3, {{0, 0, 0, 255}, {255, 255, 255, 255}, {128, 128, 128, 255}});
    PlaneProgram *luma = createLumaProgram();
    PlaneProgram *chroma = createChromaProgram();
    ASSERT_TRUE(luma && chroma);
    FrameBufferObject *lumaPlane = target(3, 1);
    FrameBufferObject *chromaPlane = target(3, 1);
    const TextureBlit blit = unitBlit(source, kBlitReplace);
    bindGlRenderTarget(lumaPlane);
    drawLuma(luma, &blit, 1.0f);
    bindGlRenderTarget(chromaPlane);
    drawChroma(chroma, &blit, 1.0f);

    const std::vector<Pixel> y = read(lumaPlane);
    // Video range puts black at 16 and white at 16 + 219 = 235. The luma plane's first channel
    // holds Y, and the chroma plane's first two hold Cb and Cr.
    EXPECT_EQ(y[0][0], 16); // black
    EXPECT_NEAR(y[1][0], 235, 1); // white
    const std::vector<Pixel> c = read(chromaPlane);
    EXPECT_NEAR(c[2][0], 128, 1); // grey: Cb 0.5
    EXPECT_NEAR(c[2][1], 128, 1); //       Cr 0.5
    deleteLumaProgram(luma);
    deleteChromaProgram(chroma);
}

TEST_F(GlDraw, RgbThroughVideoRangeAndBackStaysWithinTwoSteps)
{
    std::vector<Pixel> colours;
    // 6 red x 6 green x 4 blue levels give 144 colours, drawn as one row 144 pixels wide.
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 85)
                colours.push_back({r, g, b, 255});
    const int width = int(colours.size());
    const GLuint source = texture(width, colours);
    PlaneProgram *luma = createLumaProgram();
    PlaneProgram *chroma = createChromaProgram();
    YuvToRgbProgram *toRgb = createYuvToRgbProgram(width, 1);
    ASSERT_TRUE(luma && chroma && toRgb);
    FrameBufferObject *lumaPlane = target(width, 1);
    FrameBufferObject *chromaPlane = target(width, 1);
    const TextureBlit blit = unitBlit(source, kBlitReplace);
    bindGlRenderTarget(lumaPlane);
    drawLuma(luma, &blit, 1.0f);
    bindGlRenderTarget(chromaPlane);
    drawChroma(chroma, &blit, 1.0f);

    // The identity transform as the renderer builds it: a, c, tx, 0, b, d, ty, 0, ...
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GLuint rgb = drawYuvToRgb(toRgb, lumaPlane->texture, chromaPlane->texture, identity);
    EXPECT_EQ(rgb, yuvToRgbTarget(toRgb)->texture);
    const std::vector<Pixel> back = read(yuvToRgbTarget(toRgb));
    for (int i = 0; i < width; ++i) {
        SCOPED_TRACE(i);
        expectNear(back[size_t(i)], colours[size_t(i)], 2);
    }
    deleteLumaProgram(luma);
    deleteChromaProgram(chroma);
    deleteYuvToRgbProgram(toRgb);
}

TEST_F(GlDraw, ShaderThatDoesNotCompileIsReportedAndGivesNoProgram)
{
    testing::internal::CaptureStdout();
    const GLuint program = buildShaderProgram("attribute vec4 g_vVertex; void main() {}",
        "void main() { broken }", nullptr, nullptr, 0, 1);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(program, 0u);
    // Only the fragment shader is broken, so the report must begin with the FS prefix; rfind from
    // position 0 tests for a prefix.
    EXPECT_EQ(printed.rfind("FS shader error:", 0), 0u) << printed;
    EXPECT_EQ(drawYuvToRgb(nullptr, 0, 0, nullptr), 0u);
}
