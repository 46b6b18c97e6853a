#include "engine/FrameInChain.h"
#include "CompositorRequests.h"
#include "GatedFilter.h"
#include "engine/SharedGlContext.h"
#include "engine/VideoItem.h"
#include "platform/gpu/filters/RgbFilter.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <vector>

// Export frames through a colour chain while more are queued: a frame's chain runs while the
// next one is converted, and still every request gets its own frame, in order.

namespace frameinchaintest {

using namespace compositortest;

struct Colour {
    int y, cb, cr;
};
// Well inside the RGB gamut, so a filter that halves RGB clips nothing.
const Colour kColours[] = {{100, 128, 128}, {180, 100, 150}, {60, 150, 110}, {120, 110, 140}};
// The GatedFilter's first frame, green, in video range.
constexpr Colour kGreen{145, 54, 34};
// What a frame without a source becomes.
constexpr Colour kBlack{0, 128, 128};

// A colour with RGB halved, as the chain of halved() makes it: the distance from video range's
// black and neutral chroma halves.
Colour halvedColour(Colour c)
{
    const double black = 0.0627 * 255, centre = 127.5;
    auto half = [](double v, double from) { return int(std::lround(from + (v - from) / 2)); };
    return {half(c.y, black), half(c.cb, centre), half(c.cr, centre)};
}

std::shared_ptr<gpu::RgbFilter> halved()
{
    auto filter = gpu::RgbFilter::create();
    filter->setRed(0.5f);
    filter->setGreen(0.5f);
    filter->setBlue(0.5f);
    return filter;
}

// How many samples of both planes are off `want` (luma by more than 2, chroma by more than 3).
int wrongSamples(const video::PixelBuffer &frame, Colour want)
{
    int wrong = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const auto got = sampleAt(frame, x, y);
            wrong += std::abs(got[0] - want.y) > 2;
            wrong += std::abs(got[1] - want.cb) > 3 || std::abs(got[2] - want.cr) > 3;
        }
    return wrong;
}

class FrameInChainTest : public CompositorRequests {
protected:
    void SetUp() override
    {
        CompositorRequests::SetUp();
        if (!keepsFramesInFlight())
            GTEST_SKIP() << "frames are kept in flight only on GL ES 3";
    }
    void TearDown() override { OverCache::releaseCache(); }

    // The compositor's frames go through `filter` in a cached item of width x height.
    void chainThrough(std::shared_ptr<gpu::Filter> filter, int width, int height)
    {
        auto item = std::make_shared<VideoItem>();
        item->renderSize = {double(width), double(height)};
        OverCache::sharedCache()->cacheItem_ar(item, {std::move(filter)});
    }
    // Sends a frame of `colour` (none: black); its completion notes the order requests finished
    // in and the most frames the renderer held in flight, in the chain and being read back.
    std::future<Result> sendNoting(const std::shared_ptr<media::VideoCompositionRenderContext> &c,
        int width, int height, const Colour *colour, int index, std::function<void()> then = {})
    {
        auto source
            = colour ? solidSource(width, height, colour->y, colour->cb, colour->cr) : nullptr;
        return send(c, std::move(source), [this, index, then] {
            ASSERT_TRUE(lockSharedGlContext());
            const int held = renderer().framesInFlight() + int(renderer().frameInChain());
            unlockSharedGlContext();
            {
                std::lock_guard lock(m_mutex);
                m_mostHeld = std::max(m_mostHeld, held);
                m_finishOrder.push_back(index);
            }
            if (then)
                then();
        });
    }
    std::vector<int> finishOrder()
    {
        std::lock_guard lock(m_mutex);
        return m_finishOrder;
    }

    std::mutex m_mutex;
    int m_mostHeld = 0;
    std::vector<int> m_finishOrder;
};

struct ChainCase {
    const char *name;
    int width, height; // the destination's
    int itemWidth, itemHeight; // the size the chain works at
    core::AffineTransform track;
    int sourceWidth, sourceHeight;
};

class ChainedFrames : public FrameInChainTest, public testing::WithParamInterface<ChainCase> { };

// Many queued frames through a chain come back in order, each with its own colour filtered in
// every sample of both planes, with at most the read-back slots and the one chain frame held.
// Frames converted on the CPU (straight, at the chain's size, rows padded or not), frames the
// chain works on at another size, and turned frames the GL converts all keep to that.
TEST_P(ChainedFrames, ComeBackInOrderFilteredWithTheirOwnPixels)
{
    const ChainCase c = GetParam();
    setCurrentTrackTransform(c.track);
    chainThrough(halved(), c.itemWidth, c.itemHeight);
    const auto context = contextOfSize(c.width, c.height);
    compositor->renderContextChanged(context);
    holdQueue(context, nullptr);
    std::vector<std::future<Result>> results;
    for (int i = 0; i < 12; ++i)
        results.push_back(sendNoting(context, c.sourceWidth, c.sourceHeight, &kColours[i % 4], i));
    releaseQueue();

    for (int i = 0; i < int(results.size()); ++i) {
        const Result result = results[i].get();
        ASSERT_EQ(result.outcome, Outcome::Composed) << i << result.error.toStdString();
        EXPECT_EQ(wrongSamples(*result.frame, halvedColour(kColours[i % 4])), 0) << "frame " << i;
    }
    EXPECT_EQ(finishOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    std::lock_guard lock(m_mutex);
    EXPECT_LE(m_mostHeld, FramesInFlight::kSlots + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChainedFrames,
    testing::Values(ChainCase{"straight", 64, 32, 64, 32, {}, 64, 32},
        ChainCase{"padded_rows", 36, 10, 36, 10, {}, 36, 10},
        ChainCase{"smaller_chain", 64, 32, 32, 16, {}, 64, 32},
        // (x, y) -> (32 - y, x): a 64 x 32 source stands as 32 x 64.
        ChainCase{"turned", 32, 64, 32, 64, {0, 1, -1, 0, 32, 0}, 64, 32}),
    [](const testing::TestParamInfo<ChainCase> &info) { return std::string(info.param.name); });

// While the chain holds a frame, the renderer converts the next one: the conversion of frame
// n + 1 is done before frame n leaves the chain, which a renderer taking one frame at a time
// never does.
TEST_F(FrameInChainTest, TheNextFrameIsConvertedWhileTheChainHoldsTheOneBefore)
{
    auto gated = std::make_shared<testsupport::GatedFilter>();
    chainThrough(gated, 64, 32);
    const auto context = contextOfSize(64, 32);
    compositor->renderContextChanged(context);
    holdQueue(context, nullptr);
    std::vector<std::future<Result>> results;
    for (int i = 0; i < 3; ++i)
        results.push_back(sendNoting(context, 64, 32, &kColours[i + 1], i));
    releaseQueue();
    gated->waitUntilHolding();
    const bool convertedAhead = testsupport::runEventsUntil(
        [this] { return renderer().framesConvertedAhead() >= 1; }, 60000);
    const bool stillHeld
        = results[0].wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    gated->open();
    EXPECT_TRUE(convertedAhead);
    EXPECT_TRUE(stillHeld);

    const Result first = results[0].get();
    ASSERT_EQ(first.outcome, Outcome::Composed) << first.error.toStdString();
    EXPECT_EQ(wrongSamples(*first.frame, kGreen), 0);
    for (int i = 1; i < 3; ++i) {
        const Result result = results[i].get();
        ASSERT_EQ(result.outcome, Outcome::Composed) << i;
        EXPECT_EQ(wrongSamples(*result.frame, kColours[i + 1]), 0) << "frame " << i;
    }
    EXPECT_EQ(finishOrder(), (std::vector<int>{0, 1, 2}));
}

enum class Middle { TooWideSource, LateChain, NoSource };

struct FailureCase {
    const char *name;
    Middle middle;
    Outcome outcome; // the middle frame's
};

class MiddleFrame : public FrameInChainTest, public testing::WithParamInterface<FailureCase> { };

// A frame in the middle of a queued run that cannot be drawn, or that the chain does not finish
// in time, fails its own request only; one without a source goes out black. The frames around
// it come back whole and in order.
TEST_P(MiddleFrame, FailsOnlyItsOwnRequest)
{
    const FailureCase c = GetParam();
    ASSERT_TRUE(lockSharedGlContext());
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    unlockSharedGlContext();
    const auto cache = OverCache::sharedCache();
    auto gated = std::make_shared<testsupport::GatedFilter>();
    // The gate holds the first frame through the chain: the middle one, frames before it black.
    const bool late = c.middle == Middle::LateChain;
    if (late)
        chainThrough(gated, 64, 32);
    else
        chainThrough(halved(), 64, 32);
    const auto context = contextOfSize(64, 32);
    compositor->renderContextChanged(context);
    holdQueue(context, nullptr);
    if (late)
        cache->setFilterWaitForTesting(std::chrono::milliseconds(20));

    std::vector<std::future<Result>> results;
    for (int i = 0; i < 5; ++i) {
        const Colour *colour = late && i < 2 ? nullptr : &kColours[i % 4];
        if (i != 2) {
            results.push_back(sendNoting(context, 64, 32, colour, i));
        } else if (c.middle == Middle::TooWideSource) {
            results.push_back(sendNoting(context, limit + 16, 32, colour, i));
        } else if (c.middle == Middle::NoSource) {
            results.push_back(sendNoting(context, 64, 32, nullptr, i));
        } else {
            // Its failure opens the gate and gives the frames after it their time back.
            results.push_back(sendNoting(context, 64, 32, colour, i, [&] {
                gated->open();
                cache->setFilterWaitForTesting(OverCache::kFilterWait);
            }));
        }
    }
    releaseQueue();

    for (int i = 0; i < 5; ++i) {
        const Result result = results[i].get();
        if (i == 2) {
            EXPECT_EQ(result.outcome, c.outcome) << result.error.toStdString();
            if (c.outcome == Outcome::Failed)
                EXPECT_FALSE(result.error.isEmpty());
            else
                EXPECT_EQ(wrongSamples(*result.frame, kBlack), 0);
            continue;
        }
        ASSERT_EQ(result.outcome, Outcome::Composed) << i << result.error.toStdString();
        const bool black = late && i < 2;
        const Colour want = black ? kBlack : late ? kColours[i % 4] : halvedColour(kColours[i % 4]);
        EXPECT_EQ(wrongSamples(*result.frame, want), 0) << "frame " << i;
    }
    EXPECT_EQ(finishOrder(), (std::vector<int>{0, 1, 2, 3, 4}));
    gated->open();
}

INSTANTIATE_TEST_SUITE_P(Cases, MiddleFrame,
    testing::Values(FailureCase{"too_wide_source", Middle::TooWideSource, Outcome::Failed},
        FailureCase{"late_chain", Middle::LateChain, Outcome::Failed},
        FailureCase{"no_source", Middle::NoSource, Outcome::Composed}),
    [](const testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

} // namespace frameinchaintest
