#include "engine/FramesInFlight.h"
#include "CompositorRequests.h"
#include "engine/FrameBufferObject.h"
#include "engine/SharedGlContext.h"
#include "platform/gl/PixelPackBuffer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

using namespace compositortest;

struct Colour {
    int y, cb, cr;
};
const Colour kColours[] = {
    {16, 128, 128}, {235, 128, 128}, {81, 90, 240}, {145, 54, 34}, {41, 240, 110}, {170, 100, 150}};

class FramesInFlightTest : public CompositorRequests {
protected:
    void SetUp() override
    {
        CompositorRequests::SetUp();
        if (!keepsFramesInFlight())
            GTEST_SKIP() << "read-backs are kept in flight only on GL ES 3";
    }
    void holdQueue(
        const std::shared_ptr<media::VideoCompositionRenderContext> &context, int width, int height)
    {
        CompositorRequests::holdQueue(context, solidSource(width, height, 100, 128, 128));
    }
    void release() { releaseQueue(); }
    // Sends a request for a frame of `colour`; its completion notes how many frames the
    // renderer held in flight then, and in what order the requests finished.
    std::future<Result> sendNoting(const std::shared_ptr<media::VideoCompositionRenderContext> &c,
        int width, int height, Colour colour, int index)
    {
        return send(c, solidSource(width, height, colour.y, colour.cb, colour.cr), [this, index] {
            ASSERT_TRUE(lockSharedGlContext());
            const int inFlight = renderer().framesInFlight();
            unlockSharedGlContext();
            std::lock_guard lock(m_mutex);
            m_mostInFlight = std::max(m_mostInFlight, inFlight);
            m_finishOrder.push_back(index);
        });
    }

    std::mutex m_mutex;
    int m_mostInFlight = 0;
    std::vector<int> m_finishOrder;
};

struct SizeCase {
    const char *name;
    int width;
    int height;
};

class FramesInFlightSizes : public FramesInFlightTest,
                            public testing::WithParamInterface<SizeCase> { };

// Frames queued as an export queues them come back in order, each with its own colour in every
// sample of both planes, with read-backs left in flight but never more than the slots allow.
// Sizes whose rows are padded, or which the packed layout cannot take (a width not divisible
// by 4, an odd height) and which go out at once, keep the order too, as does a picture larger
// than full HD, which has one read-back out at a time.
TEST_P(FramesInFlightSizes, FramesComeBackInOrderWithTheirOwnPixels)
{
    const SizeCase c = GetParam();
    const auto context = contextOfSize(c.width, c.height);
    compositor->renderContextChanged(context);
    holdQueue(context, c.width, c.height);
    std::vector<std::future<Result>> results;
    for (int i = 0; i < 12; ++i)
        results.push_back(sendNoting(context, c.width, c.height, kColours[i % 6], i));
    release();

    for (int i = 0; i < int(results.size()); ++i) {
        const Result result = results[i].get();
        ASSERT_EQ(result.outcome, Outcome::Composed) << i << result.error.toStdString();
        const Colour want = kColours[i % 6];
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const auto got = sampleAt(*result.frame, x, y);
                wrong += std::abs(got[0] - want.y) > 1;
                wrong += std::abs(got[1] - want.cb) > 2 || std::abs(got[2] - want.cr) > 2;
            }
        EXPECT_EQ(wrong, 0) << "frame " << i;
    }
    std::lock_guard lock(m_mutex);
    EXPECT_EQ(m_finishOrder, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_LE(m_mostInFlight, FramesInFlight::kSlots);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FramesInFlightSizes,
    testing::Values(SizeCase{"packed", 64, 32}, SizeCase{"padded_rows", 36, 10},
        SizeCase{"odd_width", 30, 16}, SizeCase{"odd_height", 32, 15},
        SizeCase{"larger_than_full_hd", 2048, 1024}),
    [](const testing::TestParamInfo<SizeCase> &info) { return std::string(info.param.name); });

// Frames really are left in flight while more are queued: the completion of a frame sees the
// next one's read-back still out.
TEST_F(FramesInFlightTest, ReadBacksStayInFlightWhileMoreFramesAreQueued)
{
    const auto context = contextOfSize(64, 32);
    compositor->renderContextChanged(context);
    holdQueue(context, 64, 32);
    std::vector<std::future<Result>> results;
    for (int i = 0; i < 6; ++i)
        results.push_back(sendNoting(context, 64, 32, kColours[i], i));
    release();
    for (auto &result : results)
        EXPECT_EQ(result.get().outcome, Outcome::Composed);
    std::lock_guard lock(m_mutex);
    EXPECT_GE(m_mostInFlight, 1);
    EXPECT_LE(m_mostInFlight, FramesInFlight::kSlots);
}

// A picture larger than full HD keeps one read-back out at a time, since its buffer is the
// largest an export holds: queuing the next finishes the one before. Smaller ones keep two out.
TEST_F(FramesInFlightTest, APictureLargerThanFullHdKeepsOneReadBackOut)
{
    const struct {
        int width, height, inFlight;
    } cases[] = {{1920, 1088, FramesInFlight::kSlots}, {2048, 1024, 1}};
    ASSERT_TRUE(lockSharedGlContext());
    for (const auto &c : cases) {
        FrameBufferObject *target = createGlRenderTarget(c.width, c.height);
        ASSERT_NE(target, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        FramesInFlight frames;
        FramesInFlight::Finished finished;
        for (int i = 0; i < 3; ++i) {
            FramesInFlight::Done done = [](const QString &) {};
            EXPECT_TRUE(
                frames.queue(video::PixelBuffer::create(c.width, c.height), done, finished));
        }
        EXPECT_EQ(frames.count(), c.inFlight) << c.height;
        EXPECT_EQ(int(finished.frames.size()), 3 - c.inFlight) << c.height;
        frames.finish(0, finished);
        for (const auto &[done, error] : finished.frames)
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        deleteGlRenderTarget(target);
    }
    unlockSharedGlContext();
}

// A read-back whose fence does not signal in time, or whose buffer cannot be mapped, fails its
// request: never a frame marked done with what the buffer held before. The frames after it go
// out as they should.
TEST_F(FramesInFlightTest, AFailedReadBackFailsItsRequestAndTheNextFramesGoOut)
{
    for (auto fault : {gl::PixelPackBuffer::Fault::Fence, gl::PixelPackBuffer::Fault::Map}) {
        const auto context = contextOfSize(64, 32);
        compositor->renderContextChanged(context);
        holdQueue(context, 64, 32);
        gl::PixelPackBuffer::failNextCopyForTesting(fault);
        std::vector<std::future<Result>> results;
        for (int i = 0; i < 3; ++i)
            results.push_back(sendNoting(context, 64, 32, kColours[i + 2], i));
        release();
        const Result failed = results[0].get();
        EXPECT_EQ(failed.outcome, Outcome::Failed) << int(fault);
        EXPECT_TRUE(failed.error.contains("read back")) << failed.error.toStdString();
        for (int i = 1; i < 3; ++i) {
            const Result result = results[i].get();
            ASSERT_EQ(result.outcome, Outcome::Composed) << int(fault);
            EXPECT_NEAR(sampleAt(*result.frame, 5, 5)[0], kColours[i + 2].y, 1) << int(fault);
        }
    }
}

} // namespace
