/*
 * Checks a cache that turns pixel-buffer planes into GL textures. The fixture makes a GL context
 * current before each test and clears it afterwards; the cache is expected to need a current
 * context to be created. Luma becomes a one-channel red texture and interleaved chroma a red-green
 * texture of the plane's size. Textures requested as destinations carry what is drawn into them
 * back to the buffer once released and flushed. Released textures of the same size and plane are
 * handed out again with fresh samples and parameters. The helpers attach a texture to a temporary
 * framebuffer to read it back or fill it.
 */
#include "platform/video/TextureCache.h"

#include "platform/gl/GlContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <vector>

using video::PixelBuffer;
using video::TextureCache;

namespace {

// A context current for the length of a test.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_context = gl::GlContext::create();
        // makeCurrent must succeed before the cache is created, since creation needs a current
        // context.
        ASSERT_TRUE(m_context && m_context->makeCurrent());
        m_cache = TextureCache::create();
        ASSERT_TRUE(m_cache);
    }
    void TearDown() override { gl::GlContext::clearCurrent(); }

    // The RGBA bytes of a texture, read through a framebuffer.
    std::vector<uint8_t> read(const video::PlaneTexture &texture)
    {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(
            GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture.target(), texture.name(), 0);
        EXPECT_EQ(
            glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        // Each texel reads back as one RGBA quad, so the size is width x height x 4, and later
        // indexes step by 4.
        std::vector<uint8_t> rgba(static_cast<size_t>(texture.width()) * texture.height() * 4);
        glReadPixels(
            0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return rgba;
    }

    // Clears a texture to a colour through a framebuffer.
    void clear(const video::PlaneTexture &texture, float r, float g)
    {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(
            GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture.target(), texture.name(), 0);
        glViewport(0, 0, texture.width(), texture.height());
        // Only red and green matter, because the plane textures have at most two channels.
        glClearColor(r, g, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
    }

    std::shared_ptr<gl::GlContext> m_context;
    std::shared_ptr<TextureCache> m_cache;
};

} // namespace

TEST(TextureCacheWithoutContext, IsNotMade)
{
    // Any context left current is cleared, so create sees none.
    gl::GlContext::clearCurrent();
    EXPECT_FALSE(TextureCache::create());
}

TEST_F(TextureCacheTest, PlanesBecomeRedAndRedGreenTextures)
{
    // An odd width makes padded rows in both planes.
    auto buffer = PixelBuffer::create(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            buffer->baseAddressOfPlane(0)[y * buffer->bytesPerRowOfPlane(0) + x]
                = static_cast<uint8_t>(10 * y + x);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            uint8_t *p = buffer->baseAddressOfPlane(1) + y * buffer->bytesPerRowOfPlane(1) + 2 * x;
            p[0] = static_cast<uint8_t>(100 + 10 * y + x);
            p[1] = static_cast<uint8_t>(200 + 10 * y + x);
        }
    // Plane 0 is luma and plane 1 is chroma; there is no plane 2, so the last request must fail.
    auto luma = m_cache->createTextureFromImage(buffer, 0);
    auto chroma = m_cache->createTextureFromImage(buffer, 1);
    ASSERT_TRUE(luma && chroma);
    EXPECT_EQ(luma->width(), 5);
    // A 5x3 buffer's chroma plane is 3x2, rounded up.
    EXPECT_EQ(chroma->width(), 3);
    EXPECT_EQ(chroma->height(), 2);
    const auto y = read(*luma);
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(y[(row * 5 + x) * 4], 10 * row + x);
    const auto c = read(*chroma);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(c[(row * 3 + x) * 4], 100 + 10 * row + x);
            EXPECT_EQ(c[(row * 3 + x) * 4 + 1], 200 + 10 * row + x);
        }
    EXPECT_FALSE(m_cache->createTextureFromImage(buffer, 2));
}

TEST_F(TextureCacheTest, WhatIsDrawnIntoADestinationReachesTheBufferOnRelease)
{
    auto buffer = PixelBuffer::create(6, 4);
    buffer->fill(0, 0, 0);
    // The third argument marks a destination texture whose drawing is written back; readOnly takes
    // the default.
    auto luma = m_cache->createTextureFromImage(buffer, 0, true);
    auto chroma = m_cache->createTextureFromImage(buffer, 1, true);
    auto readOnly = m_cache->createTextureFromImage(buffer, 0);
    ASSERT_TRUE(luma && chroma && readOnly);
    clear(*luma, 1.0f, 0);
    clear(*chroma, 0.5f, 0.25f);
    // The read-only texture is cleared to 0 over the same plane. The 255 expected below shows that
    // this clear does not reach the buffer.
    clear(*readOnly, 0.0f, 0);
    EXPECT_EQ(buffer->baseAddressOfPlane(0)[0], 0); // nothing lands before the release
    luma.reset();
    chroma.reset();
    readOnly.reset();
    m_cache->flush();
    // Red 1.0 becomes 255 at the last luma sample (5, 3). Chroma red 0.5 and green 0.25 become Cb
    // near 128 and Cr near 64, checked at pair 2 of chroma row 1.
    EXPECT_EQ(buffer->baseAddressOfPlane(0)[3 * buffer->bytesPerRowOfPlane(0) + 5], 255);
    const uint8_t *c = buffer->baseAddressOfPlane(1) + buffer->bytesPerRowOfPlane(1) + 4;
    EXPECT_NEAR(c[0], 128, 1);
    EXPECT_NEAR(c[1], 64, 1);
}

TEST_F(TextureCacheTest, ReleasedTexturesAreHandedOutAgainWithTheNewPlane)
{
    // A stream of frames of one size reuses the same textures; each holds its own frame's
    // samples, whatever the texture held or was set to before.
    uint32_t firstName = 0;
    for (uint8_t y : {uint8_t(30), uint8_t(200)}) {
        auto buffer = PixelBuffer::create(6, 4);
        buffer->fill(y, 100, 150);
        auto luma = m_cache->createTextureFromImage(buffer, 0);
        ASSERT_TRUE(luma);
        // The first frame's texture gets its min filter set to NEAREST. The second frame must get
        // the same texture back with LINEAR, so reuse resets that parameter.
        if (!firstName) {
            firstName = luma->name();
            glBindTexture(GL_TEXTURE_2D, luma->name());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        } else {
            EXPECT_EQ(luma->name(), firstName);
            GLint filter = 0;
            glBindTexture(GL_TEXTURE_2D, luma->name());
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
            EXPECT_EQ(filter, GL_LINEAR);
        }
        // (3 * 6 + 5) * 4 is the red byte of the last texel (5, 3) in a 6-wide texture.
        EXPECT_EQ(read(*luma)[(3 * 6 + 5) * 4], y);
    }
    // Another size or plane gets a texture of its own, with its own samples.
    auto other = PixelBuffer::create(8, 2);
    other->fill(90, 60, 70);
    auto chroma = m_cache->createTextureFromImage(other, 1);
    ASSERT_TRUE(chroma);
    EXPECT_EQ(chroma->width(), 4);
    const auto c = read(*chroma);
    // Texel 3 of the 4-wide chroma texture: byte 12 (red) holds Cb 60 and byte 13 (green) holds Cr
    // 70.
    EXPECT_EQ(c[4 * 3], 60);
    EXPECT_EQ(c[4 * 3 + 1], 70);
}
