/*
 * Tests gl::GlContext: create() gives an ES context that can be made current without a surface,
 * create(first) shares objects with first, and current() follows the calling thread's current
 * context. makeCurrent waits while another thread holds the context and gives up after a timeout.
 * Holder supplies that contention by keeping a context current on a thread of its own until
 * release().
 */
#include "platform/gl/GlContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using gl::GlContext;
using namespace std::chrono_literals;

TEST(GlContext, MakesAnEs2ContextCurrentWithoutASurface)
{
    auto context = GlContext::create();
    ASSERT_TRUE(context);
    ASSERT_TRUE(context->makeCurrent());
    EXPECT_TRUE(context->isCurrent());
    EXPECT_EQ(GlContext::current(), context);
    const auto *version = reinterpret_cast<const char *>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // rfind at position 0 tests for a prefix: the version string must begin with "OpenGL ES".
    EXPECT_EQ(std::string(version).rfind("OpenGL ES", 0), 0u);
    GlContext::clearCurrent();
    EXPECT_FALSE(context->isCurrent());
    EXPECT_EQ(GlContext::current(), nullptr);
}

TEST(GlContext, SharedContextsSeeEachOthersTextures)
{
    auto first = GlContext::create();
    auto second = GlContext::create(first);
    ASSERT_TRUE(first && second);

    ASSERT_TRUE(first->makeCurrent());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // One opaque red texel.
    const unsigned char red[4] = {255, 0, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);
    // glFinish makes the upload complete before the second context reads the texture; sharing
    // alone does not order commands across contexts.
    glFinish();

    ASSERT_TRUE(second->makeCurrent());
    EXPECT_FALSE(first->isCurrent()); // switching released the first context
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The texture name from the first context is valid here only because the contexts share
    // objects.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    unsigned char pixel[4] = {};
    // The 1 x 1 read should give back red 255, green 0.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    GlContext::clearCurrent();
}

namespace {

// Keeps a context current on a thread of its own until release() is called.
class Holder {
public:
    // The constructor waits on `taken`, so tookIt is set and the local promise is not used after
    // the constructor returns.
    explicit Holder(std::shared_ptr<GlContext> context)
    {
        std::promise<void> taken;
        m_thread = std::thread([this, context, &taken] {
            m_tookIt = context->makeCurrent();
            taken.set_value();
            // Holds the context current until release() sets m_release.
            m_release.get_future().wait();
            GlContext::clearCurrent();
        });
        taken.get_future().wait();
    }
    ~Holder() { release(); }
    bool tookIt() const { return m_tookIt; }
    void release()
    {
        // Joinable check makes release idempotent, so the destructor after an explicit release
        // does nothing.
        if (!m_thread.joinable())
            return;
        m_release.set_value();
        m_thread.join();
    }

private:
    std::promise<void> m_release;
    std::thread m_thread;
    bool m_tookIt = false;
};

} // namespace

TEST(GlContext, WaitsUntilAnotherThreadClearsTheContext)
{
    auto context = GlContext::create();
    ASSERT_TRUE(context);
    Holder holder(context);
    ASSERT_TRUE(holder.tookIt());

    // The holder lets go only once the waiter is on its way in, and the waiter notes whether
    // the release had come when it got the context.
    std::atomic<bool> released = false;
    std::atomic<bool> madeCurrent = false;
    std::atomic<bool> madeCurrentAfterRelease = false;
    std::promise<void> waiting;
    std::thread waiter([&] {
        waiting.set_value();
        madeCurrent = context->makeCurrent();
        madeCurrentAfterRelease = released.load();
        GlContext::clearCurrent();
    });
    waiting.get_future().wait();
    released = true;
    holder.release();
    waiter.join();
    EXPECT_TRUE(madeCurrent);
    EXPECT_TRUE(madeCurrentAfterRelease) << "made current while the first thread still held it";
}

TEST(GlContext, GivesUpWhenTheContextStaysTaken)
{
    auto context = GlContext::create();
    ASSERT_TRUE(context);
    Holder holder(context);
    ASSERT_TRUE(holder.tookIt());
    // The holder keeps the context, so a 20 ms wait fails and leaves nothing current on this
    // thread.
    EXPECT_FALSE(context->makeCurrent(20ms));
    EXPECT_FALSE(context->isCurrent());
}
