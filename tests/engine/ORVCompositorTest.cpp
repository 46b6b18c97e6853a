/*
 * Drives the compositor through the CompositorRequests fixture and checks what comes out. This
 * covers the buffer attributes it asks for and the render transform it derives from track
 * transform, source size and destination size. It also covers colours and luma edges carried
 * through, the conversion target remade for a new destination size, and frames that must fail or
 * be cancelled. Each test hands over a render context, renders through renderOne and reads the
 * outcome, error text and luma/chroma samples. renderContextDidChange stays true across black and
 * failed frames and turns false once a frame with a source is composed.
 */
#include "engine/ORVCompositor.h"
#include "CompositorRequests.h"
#include "GatedFilter.h"
#include "engine/CurrentTrackTransform.h"
#include "engine/ORVRenderer.h"
#include "engine/OverCache.h"
#include "engine/SharedGlContext.h"
#include "engine/VideoItem.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>

namespace {

using namespace compositortest;
using ORVCompositorTest = CompositorRequests;

TEST_F(ORVCompositorTest, AsksForVideoRangeBiPlanarBuffers)
{
    EXPECT_EQ(compositor->sourcePixelBufferAttributes().pixelFormat, 875704438u);
    EXPECT_TRUE(compositor->requiredPixelBufferAttributesForRenderContext().openGLESCompatible);
}

struct TransformCase {
    const char *name;
    core::Size source;
    core::AffineTransform track;
    core::Size destination;
    core::Point corner; // where the quad corner (-1, -1) lands
    core::Point opposite; // where (1, 1) lands
};

class RenderTransform : public ORVCompositorTest,
                        public testing::WithParamInterface<TransformCase> { };

TEST_P(RenderTransform, IsComputedAtTheFirstFrameWithASource)
{
    const TransformCase &c = GetParam();
    // The track transform is set before the context. The render transform is read only after a
    // frame with a source has been composed, which also clears renderContextDidChange.
    setCurrentTrackTransform(c.track);
    const auto context = contextOfSize(int(c.destination.width), int(c.destination.height));
    compositor->renderContextChanged(context);
    ASSERT_EQ(
        renderOne(context, solidSource(int(c.source.width), int(c.source.height), 128, 128, 128))
            .outcome,
        Outcome::Composed);
    EXPECT_FALSE(compositor->renderContextDidChange());
    const core::AffineTransform t = compositor->oglRenderer()->renderTransform();
    // Comparing where two opposite quad corners land checks the scale, turn and offset the cases
    // differ in; 1e-9 allows only floating-point noise.
    const core::Point corner = t.apply(core::Point{-1, -1});
    const core::Point opposite = t.apply(core::Point{1, 1});
    EXPECT_NEAR(corner.x, c.corner.x, 1e-9);
    EXPECT_NEAR(corner.y, c.corner.y, 1e-9);
    EXPECT_NEAR(opposite.x, c.opposite.x, 1e-9);
    EXPECT_NEAR(opposite.y, c.opposite.y, 1e-9);
}

// QuarterTurn worked: source (0, 0) goes to (1080, 0), the right end of the first row, so (-1, -1)
// lands at (1, -1). Source (1920, 1080) goes to (0, 1920), so (1, 1) lands at (-1, 1). HalfSize: a
// 32 x 16 picture in a 64 x 32 destination ends at the midpoint (0, 0).
INSTANTIATE_TEST_SUITE_P(Cases, RenderTransform,
    testing::Values(
        // Same size, no edit: the identity.
        TransformCase{"Identity", {1920, 1080}, {}, {1920, 1080}, {-1, -1}, {1, 1}},
        // Turned a quarter onto a portrait destination: (x, y) -> (1080 - y, x).
        TransformCase{
            "QuarterTurn", {1920, 1080}, {0, 1, -1, 0, 1080, 0}, {1080, 1920}, {1, -1}, {-1, 1}},
        // Scaled to half size into the top left quarter of the destination.
        TransformCase{"HalfSize", {64, 32}, {0.5, 0, 0, 0.5, 0, 0}, {64, 32}, {-1, -1}, {0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ORVCompositorTest, IdentityRenderTransformIsExactlyIdentity)
{
    // EXPECT_EQ rather than a tolerance, so the plain case must carry no rounding error into the
    // transform.
    EXPECT_EQ(ORVCompositor::renderTransformFor({1920, 1080}, {}, {1920, 1080}),
        core::AffineTransform::identity());
}

TEST_F(ORVCompositorTest, RequestWithoutASourceGivesBlackAndKeepsTheContextChange)
{
    const auto context = contextOfSize(16, 8);
    compositor->renderContextChanged(context);
    // A null source still composes with each sampled point at 0, 128, 128, and the pending context
    // change is kept for the next frame with a source.
    const Result result = renderOne(context, nullptr);
    ASSERT_EQ(result.outcome, Outcome::Composed);
    for (auto [x, y] : {std::pair{0, 0}, {15, 7}, {8, 4}})
        EXPECT_EQ(sampleAt(*result.frame, x, y), (std::array<int, 3>{0, 128, 128}));
    EXPECT_TRUE(compositor->renderContextDidChange());

    renderOne(context, solidSource(16, 8, 100, 128, 128));
    EXPECT_FALSE(compositor->renderContextDidChange());
}

TEST_F(ORVCompositorTest, SourceColoursComeThroughUnchangedWithinOneStep)
{
    const auto context = contextOfSize(32, 16);
    compositor->renderContextChanged(context);
    // Video-range extremes, strong chroma and a mid grey are tried. Luma must come back within one
    // step and chroma within two, sampled at an interior point away from edges.
    for (auto [y, cb, cr] : {std::tuple{16, 128, 128}, {235, 128, 128}, {81, 90, 240},
             {145, 54, 34}, {41, 240, 110}, {126, 128, 128}}) {
        const Result result = renderOne(context, solidSource(32, 16, y, cb, cr));
        ASSERT_EQ(result.outcome, Outcome::Composed);
        const auto got = sampleAt(*result.frame, 10, 5);
        EXPECT_NEAR(got[0], y, 1) << y << " " << cb << " " << cr;
        EXPECT_NEAR(got[1], cb, 2) << y << " " << cb << " " << cr;
        EXPECT_NEAR(got[2], cr, 2) << y << " " << cb << " " << cr;
    }
}

TEST_F(ORVCompositorTest, QuarterTurnPutsTheSourcesLeftHalfAtTheTop)
{
    // 32 x 16 source: dark on the left half, bright on the right; turned onto 16 x 32.
    setCurrentTrackTransform({0, 1, -1, 0, 16, 0});
    auto source = solidSource(32, 16, 40, 128, 128);
    for (int row = 0; row < 16; ++row)
        std::fill_n(source->baseAddressOfPlane(0) + row * source->bytesPerRowOfPlane(0) + 16, 16,
            uint8_t(200));
    const auto context = contextOfSize(16, 32);
    compositor->renderContextChanged(context);
    const Result result = renderOne(context, source);
    ASSERT_EQ(result.outcome, Outcome::Composed);
    // With a, b, c, d, tx, ty = 0, 1, -1, 0, 16, 0, source (x, y) maps to (16 - y, x): destination
    // (8, 4) comes from source column 4, dark, and (8, 28) from column 28, bright.
    EXPECT_NEAR(sampleAt(*result.frame, 8, 4)[0], 40, 1);
    EXPECT_NEAR(sampleAt(*result.frame, 8, 28)[0], 200, 1);
}

// A source with a hard luma edge: dark left of column 8, bright from it on. Where the render
// transform maps pixels one to one the edge must stay hard and in place; where it scales the
// picture the edge must be interpolated, not blocky.
struct EdgeCase {
    const char *name;
    core::AffineTransform track;
    core::Size destination;
    bool alongRows; // the edge crosses the destination's rows (after a quarter turn)
    int edge; // the first bright pixel along the checked line; -1 when the edge is scaled
};

class LumaEdge : public ORVCompositorTest, public testing::WithParamInterface<EdgeCase> { };

TEST_P(LumaEdge, StaysHardOneToOneAndIsInterpolatedWhenScaled)
{
    const EdgeCase &c = GetParam();
    setCurrentTrackTransform(c.track);
    // Video-range black (16) left of column 8 and white (235) from it on, in every row.
    auto source = solidSource(16, 8, 16, 128, 128);
    for (int row = 0; row < 8; ++row)
        std::fill_n(source->baseAddressOfPlane(0) + row * source->bytesPerRowOfPlane(0) + 8, 8,
            uint8_t(235));
    const auto context = contextOfSize(int(c.destination.width), int(c.destination.height));
    compositor->renderContextChanged(context);
    const Result result = renderOne(context, source);
    ASSERT_EQ(result.outcome, Outcome::Composed);

    const int length = int(c.alongRows ? c.destination.height : c.destination.width);
    // The 30 and 220 thresholds keep rounding near either end from counting as a blend.
    int between = 0;
    for (int i = 0; i < length; ++i) {
        const int x = c.alongRows ? 2 : i;
        const int y = c.alongRows ? i : 2;
        const int luma = sampleAt(*result.frame, x, y)[0];
        if (c.edge >= 0)
            EXPECT_NEAR(luma, i < c.edge ? 16 : 235, 1) << "at " << i;
        else if (luma > 30 && luma < 220)
            ++between;
    }
    if (c.edge < 0) {
        EXPECT_GT(between, 0) << "a scaled edge must blend";
    }
}

// WholePixelShift moves the edge from column 8 to 11 and widens the destination to 19 so the whole
// picture fits. Doubled and OneAndAHalf only require some blended pixels.
INSTANTIATE_TEST_SUITE_P(Cases, LumaEdge,
    testing::Values(EdgeCase{"Identity", {}, {16, 8}, false, 8},
        // (x, y) -> (8 - y, x): source column 8 becomes destination row 8.
        EdgeCase{"QuarterTurn", {0, 1, -1, 0, 8, 0}, {8, 16}, true, 8},
        // Moved right by three whole pixels.
        EdgeCase{"WholePixelShift", {1, 0, 0, 1, 3, 0}, {19, 8}, false, 11},
        EdgeCase{"Doubled", {2, 0, 0, 2, 0, 0}, {32, 16}, false, -1},
        EdgeCase{"OneAndAHalf", {1.5, 0, 0, 1.5, 0, 0}, {24, 12}, false, -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ORVCompositorTest, ConversionTargetIsRemadeForANewDestinationSize)
{
    const auto first = contextOfSize(32, 16);
    compositor->renderContextChanged(first);
    renderOne(first, solidSource(32, 16, 100, 128, 128));
    EXPECT_EQ(std::pair(renderer().yuvWidth(), renderer().yuvHeight()), std::pair(32, 16));
    const auto second = contextOfSize(48, 24);
    compositor->renderContextChanged(second);
    const Result result = renderOne(second, solidSource(32, 16, 100, 128, 128));
    ASSERT_EQ(result.outcome, Outcome::Composed);
    EXPECT_EQ(std::pair(renderer().yuvWidth(), renderer().yuvHeight()), std::pair(48, 24));
    EXPECT_EQ(yuvToRgbTarget(renderer().yuvToRgbProgram())->width, 48u);
    // The source covers the top left 32 x 16; the rest is black (video-range luma 16).
    EXPECT_NEAR(sampleAt(*result.frame, 10, 5)[0], 100, 1);
    EXPECT_NEAR(sampleAt(*result.frame, 47, 23)[0], 16, 1);
}

TEST_F(ORVCompositorTest, MissingDestinationBufferFailsAndKeepsTheContextChange)
{
    const auto context = contextOfSize(16, 8, 1);
    compositor->renderContextChanged(context);
    // With the pool's only buffer held, there is nothing to render into, so the request fails with
    // error text and the context change stays pending. Releasing the buffer lets the next request
    // compose and clear the flag.
    auto taken = context->newPixelBuffer(); // the pool's one buffer
    const Result result = renderOne(context, solidSource(16, 8, 100, 128, 128));
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(compositor->renderContextDidChange());

    taken.reset();
    EXPECT_EQ(renderOne(context, solidSource(16, 8, 100, 128, 128)).outcome, Outcome::Composed);
    EXPECT_FALSE(compositor->renderContextDidChange());
}

TEST_F(ORVCompositorTest, RequestsQueuedBeforeACancelFinishCancelledAndLaterOnesRender)
{
    const auto context = contextOfSize(16, 8);
    compositor->renderContextChanged(context);
    // The first request holds the rendering queue until the others are queued.
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    bool release = false;
    // The callback runs while the first request holds the rendering queue; it reports holding,
    // then blocks until release is set.
    auto first = send(context, solidSource(16, 8, 100, 128, 128), [&] {
        std::unique_lock lock(mutex);
        holding = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
    });
    {
        std::unique_lock lock(mutex);
        // Waiting for holding ensures the first request is already running, so only the later ones
        // are queued when the cancel comes.
        changed.wait(lock, [&] { return holding; });
    }
    auto before1 = send(context, solidSource(16, 8, 100, 128, 128));
    auto before2 = send(context, nullptr);
    // Both queued requests, including the one without a source, must finish Cancelled; the two
    // sent after the cancel must render normally.
    compositor->cancelAllPendingVideoCompositionRequests();
    auto after1 = send(context, solidSource(16, 8, 100, 128, 128));
    auto after2 = send(context, nullptr);
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();

    EXPECT_EQ(first.get().outcome, Outcome::Composed);
    EXPECT_EQ(before1.get().outcome, Outcome::Cancelled);
    EXPECT_EQ(before2.get().outcome, Outcome::Cancelled);
    EXPECT_EQ(after1.get().outcome, Outcome::Composed);
    EXPECT_EQ(after2.get().outcome, Outcome::Composed);
}

// A frame the renderer cannot draw whole fails, rather than going out black or with whatever a
// recycled buffer held.
TEST_F(ORVCompositorTest, FramesThatCannotBeDrawnWholeFail)
{
    ASSERT_TRUE(lockSharedGlContext());
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    unlockSharedGlContext();
    // Sixteen past the limit queried from this context gives a width no texture here can hold.
    const int tooWide = limit + 16; // wider than any texture this GL makes
    struct Case {
        const char *name;
        int sourceWidth; // 0: no source
        int destinationWidth;
    } cases[] = {
        {"destination wider than a texture", 16, tooWide},
        {"source wider than a texture", tooWide, 16},
        {"black frame wider than a texture", 0, tooWide},
    };
    // Each case gets a fresh context of its own width. Source width 0 sends no source, so the
    // black-frame path is checked too.
    for (const Case &c : cases) {
        const auto context = contextOfSize(c.destinationWidth, 16);
        compositor->renderContextChanged(context);
        const Result result = renderOne(
            context, c.sourceWidth ? solidSource(c.sourceWidth, 16, 100, 128, 128) : nullptr);
        EXPECT_EQ(result.outcome, Outcome::Failed) << c.name;
        EXPECT_FALSE(result.error.isEmpty()) << c.name;
    }
    // The renderer still draws frames it can.
    const auto context = contextOfSize(16, 16);
    compositor->renderContextChanged(context);
    // A normal frame afterwards must still compose, so failing leaves the renderer usable.
    EXPECT_EQ(renderOne(context, solidSource(16, 16, 100, 128, 128)).outcome, Outcome::Composed);
}

TEST_F(ORVCompositorTest, AFrameTheFiltersDoNotFinishInTimeFails)
{
    auto item = std::make_shared<VideoItem>();
    item->renderSize = {16, 16};
    auto gated = std::make_shared<testsupport::GatedFilter>();
    const auto cache = OverCache::sharedCache();
    // The item's only filter is the gate, and its first frame stays held until open(). The render
    // therefore gives up after the 20 ms wait and fails with an error naming the filters.
    cache->cacheItem_ar(item, {gated});
    cache->setFilterWaitForTesting(std::chrono::milliseconds(20));
    const auto context = contextOfSize(16, 16);
    compositor->renderContextChanged(context);
    const Result late = renderOne(context, solidSource(16, 16, 100, 128, 128));
    // The gate opens only after the late render has returned, which lets the held frame finish.
    // The normal wait is restored before the next render so that frame gets its full time.
    gated->open();
    cache->setFilterWaitForTesting(OverCache::kFilterWait);
    EXPECT_EQ(late.outcome, Outcome::Failed);
    EXPECT_TRUE(late.error.contains("filters")) << late.error.toStdString();
    // Frames after it are filtered again (the gated filter passes them on unchanged).
    const Result next = renderOne(context, solidSource(16, 16, 100, 128, 128));
    ASSERT_EQ(next.outcome, Outcome::Composed);
    // Later frames pass the gate unchanged, so the luma comes through at 100.
    EXPECT_NEAR(sampleAt(*next.frame, 8, 8)[0], 100, 1);
    OverCache::releaseCache();
}

} // namespace
