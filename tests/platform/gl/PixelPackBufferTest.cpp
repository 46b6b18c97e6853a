#include "platform/gl/PixelPackBuffer.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/ReadPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr std::chrono::seconds kWait{10};

// Reads the buffer's queued read-back out into `out`, as many bytes as `out` holds.
bool copyOut(gl::PixelPackBuffer &buffer, std::vector<uint8_t> &out)
{
    return buffer.readOut(
        kWait, [&out](const uint8_t *bytes) { std::copy(bytes, bytes + out.size(), out.begin()); });
}

// A framebuffer over a width x height RGBA texture whose texel (x, y) holds x, y, `tag`, 255.
class PackTarget {
public:
    PackTarget(int width, int height, uint8_t tag)
    {
        std::vector<uint8_t> texels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texels.insert(texels.end(), {uint8_t(x), uint8_t(y), tag, 255});
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexImage2D(
            GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    }
    ~PackTarget()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteTextures(1, &m_texture);
    }
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer); }

private:
    GLuint m_texture = 0;
    GLuint m_framebuffer = 0;
};

class PixelPackBufferTest : public testing::Test {
protected:
    void SetUp() override
    {
        context = gl::GlContext::create();
        ASSERT_TRUE(context);
        ASSERT_TRUE(context->makeCurrent());
        if (!gl::PixelPackBuffer::supported())
            GTEST_SKIP() << "reading into buffers needs GL ES 3";
    }
    void TearDown() override { gl::GlContext::clearCurrent(); }

    std::shared_ptr<gl::GlContext> context;
};

// Each row lands `rowLength` texels after the one before, as a padded buffer stores it. One
// read-back is counted per read.
TEST_F(PixelPackBufferTest, CopiesTheReadRowsAtTheirStride)
{
    struct Case {
        int width, height, rowLength;
    };
    for (const Case c : {Case{8, 4, 8}, Case{5, 3, 8}, Case{16, 7, 20}}) {
        PackTarget target(c.width, c.height, 7);
        gl::PixelPackBuffer buffer;
        const size_t bytes = size_t(c.rowLength) * 4 * c.height;
        const uint64_t before = gl::readbackCount();
        ASSERT_TRUE(buffer.read(c.width, c.height, c.rowLength, bytes));
        EXPECT_EQ(gl::readbackCount(), before + 1);
        EXPECT_TRUE(buffer.queued());
        std::vector<uint8_t> out(bytes, 0xEE);
        ASSERT_TRUE(copyOut(buffer, out));
        EXPECT_FALSE(buffer.queued());
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const uint8_t *t = &out[(size_t(y) * c.rowLength + x) * 4];
                wrong += t[0] != x || t[1] != y || t[2] != 7 || t[3] != 255;
            }
        EXPECT_EQ(wrong, 0) << c.width << " x " << c.height << " rows of " << c.rowLength;
    }
}

// A second read before the first is copied out gives the first up: the copy holds the newer
// picture. Without a queued read, or once it was copied, there is nothing to copy.
TEST_F(PixelPackBufferTest, CopiesOnlyTheLastQueuedReadOnce)
{
    gl::PixelPackBuffer buffer;
    std::vector<uint8_t> out(4 * 4 * 4);
    EXPECT_FALSE(copyOut(buffer, out));
    PackTarget first(4, 4, 1), second(4, 4, 2);
    first.bind();
    ASSERT_TRUE(buffer.read(4, 4, 4, out.size()));
    second.bind();
    ASSERT_TRUE(buffer.read(4, 4, 4, out.size()));
    ASSERT_TRUE(copyOut(buffer, out));
    EXPECT_EQ(out[2], 2);
    EXPECT_EQ(out[out.size() - 2], 2);
    EXPECT_FALSE(copyOut(buffer, out));
}

// The faults a caller must survive are reported as failed copies, once each.
TEST_F(PixelPackBufferTest, AFenceThatDoesNotSignalOrABufferThatDoesNotMapFailsTheCopy)
{
    PackTarget target(4, 4, 3);
    gl::PixelPackBuffer buffer;
    std::vector<uint8_t> out(4 * 4 * 4, 0);
    for (auto fault : {gl::PixelPackBuffer::Fault::Fence, gl::PixelPackBuffer::Fault::Map}) {
        ASSERT_TRUE(buffer.read(4, 4, 4, out.size()));
        gl::PixelPackBuffer::failNextCopyForTesting(fault);
        EXPECT_FALSE(copyOut(buffer, out)) << int(fault);
        EXPECT_EQ(out[2], 0) << int(fault);
    }
    ASSERT_TRUE(buffer.read(4, 4, 4, out.size()));
    EXPECT_TRUE(copyOut(buffer, out));
    EXPECT_EQ(out[2], 3);
}

} // namespace
