#include "engine/OverCache.h"
#include "GatedFilter.h"
#include "GlFrames.h"
#include "HalfRedFilter.h"
#include "engine/SharedGlContext.h"
#include "engine/VideoItem.h"
#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/filters/RgbFilter.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

using testsupport::near;
using testsupport::readTarget;

namespace {

std::shared_ptr<VideoItem> itemOfSize(int width, int height)
{
    auto item = std::make_shared<VideoItem>();
    item->renderSize = {double(width), double(height)};
    return item;
}

class OverCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!sharedGlContext())
            createSharedGlContext();
        ASSERT_TRUE(sharedGlContext());
        // A fresh shared cache: a test that ran before may have left frames in the old one.
        OverCache::releaseCache();
        cache = OverCache::sharedCache();
    }
    void TearDown() override
    {
        OverCache::releaseCache();
        if (lockSharedGlContext()) {
            for (FrameBufferObject *frame : frames)
                deleteGlRenderTarget(frame);
            unlockSharedGlContext();
        }
    }

    // A frame of the renderer's kind: an RGBA target, `top` above row `split`, `bottom` below.
    FrameBufferObject *frame(QColor top, QColor bottom = {}, int split = 8)
    {
        lockSharedGlContext();
        FrameBufferObject *made
            = testsupport::filledTarget(8, 8, top, bottom.isValid() ? bottom : top, split);
        unlockSharedGlContext();
        frames.push_back(made);
        return made;
    }
    // As the renderer calls it: holding the GL lock with the shared context current. False
    // when the frame did not come out of the chain.
    bool render(FrameBufferObject *target)
    {
        if (!lockSharedGlContext())
            return false;
        const bool rendered = cache->render_tt(target, 0);
        unlockSharedGlContext();
        return rendered;
    }
    QImage read(const FrameBufferObject *target)
    {
        lockSharedGlContext();
        QImage image = readTarget(target);
        unlockSharedGlContext();
        return image;
    }

    std::shared_ptr<OverCache> cache;
    std::vector<FrameBufferObject *> frames;
};

TEST_F(OverCacheTest, HasNoImageBeforeAnItemIsCached)
{
    EXPECT_TRUE(cache->getImage().isNull());
}

TEST_F(OverCacheTest, HasNoImageUntilTheNewItemsFirstFrame)
{
    // A fresh target holds no picture: the still must not be whatever the texture starts with.
    cache->cacheItem_ar(itemOfSize(8, 8), {});
    EXPECT_TRUE(cache->getImage().isNull());
    render(frame(Qt::red));
    EXPECT_TRUE(near(cache->getImage().pixelColor(4, 4), Qt::red, 0));
    cache->cacheItem_ar(itemOfSize(8, 8), {halfRed()});
    EXPECT_TRUE(cache->getImage().isNull()) << "the old item's frame outlived its targets";
}

TEST_F(OverCacheTest, EmptyListLeavesTheFrameAsItCameAndKeepsACopy)
{
    cache->cacheItem_ar(itemOfSize(8, 8), {});
    FrameBufferObject *target = frame(Qt::red, Qt::blue, 3);
    render(target);

    const QImage after = read(target);
    EXPECT_TRUE(near(after.pixelColor(4, 0), Qt::red, 0));
    EXPECT_TRUE(near(after.pixelColor(4, 7), Qt::blue, 0));
    // Row 0 of the frame is the top of the still image.
    const QImage still = cache->getImage();
    ASSERT_EQ(still.size(), QSize(8, 8));
    EXPECT_TRUE(near(still.pixelColor(4, 0), Qt::red, 0));
    EXPECT_TRUE(near(still.pixelColor(4, 7), Qt::blue, 0));
}

TEST_F(OverCacheTest, FiltersTheFrameInPlaceWhileTheStillImageStaysUnfiltered)
{
    cache->cacheItem_ar(itemOfSize(8, 8), {halfRed()});
    const QColor in(200, 100, 50);
    FrameBufferObject *target = frame(in);
    render(target);

    const gpu::Rgba expected
        = gpu::RgbFilter::reference({200 / 255.f, 100 / 255.f, 50 / 255.f, 1}, 0.5f, 1, 1);
    EXPECT_TRUE(near(
        read(target).pixelColor(2, 2), QColor::fromRgbF(expected.r, expected.g, expected.b), 2));
    EXPECT_TRUE(near(cache->getImage().pixelColor(2, 2), in, 0));
}

TEST_F(OverCacheTest, HandingTheSameListTwiceKeepsItsFilters)
{
    const FilterList list{halfRed()};
    cache->cacheItem_ar(itemOfSize(8, 8), list);
    cache->cacheItem_ar(itemOfSize(8, 8), list);
    ASSERT_EQ(list.size(), 1u);
    FrameBufferObject *target = frame(QColor(200, 200, 200));
    render(target);
    EXPECT_TRUE(near(read(target).pixelColor(2, 2), QColor(100, 200, 200), 2));
}

TEST_F(OverCacheTest, RenderHookRunsOnceAtTheNextFrameBeforeTheFilters)
{
    cache->cacheItem_ar(itemOfSize(8, 8), {halfRed()});
    FrameBufferObject *target = frame(QColor(200, 200, 200));
    int calls = 0;
    QColor seen;
    // The hook runs on the rendering thread with the context current, so it can look.
    cache->doWhenRender([&] {
        ++calls;
        seen = readTarget(target).pixelColor(0, 0);
    });
    render(target);
    render(target);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(near(seen, QColor(200, 200, 200), 0));
}

TEST_F(OverCacheTest, DrawHookIsPostedAfterEveryFrameUntilCleared)
{
    cache->cacheItem_ar(itemOfSize(8, 8), {halfRed()});
    // The GL view's copy costs a target only once a hook wants it.
    ASSERT_TRUE(render(frame(QColor(10, 10, 10))));
    EXPECT_EQ(cache->buf(), nullptr);
    std::atomic<int> draws = 0;
    cache->doWhenDraw([&] { ++draws; });
    render(frame(QColor(200, 200, 200)));
    ASSERT_NE(cache->buf(), nullptr);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return draws == 1; }));
    EXPECT_TRUE(near(read(cache->buf()).pixelColor(1, 1), QColor(100, 200, 200), 2));

    cache->doWhenDraw(nullptr);
    render(frame(QColor(0, 0, 250)));
    testsupport::runEventsFor(100);
    EXPECT_EQ(draws, 1);
    // The view's copy was not touched by the later frame.
    EXPECT_TRUE(near(read(cache->buf()).pixelColor(1, 1), QColor(100, 200, 200), 2));
}

// The renderer's way in: the result is read where the cache says it is, and the frame's own
// texture may be traded for the cache's copy. Over several frames through one target (as the
// renderer draws them) the result and the still image must follow each frame, with and
// without filters, and a render hook must still see the frame as it came in.
TEST_F(OverCacheTest, RenderFrameHandsBackEachResultAndKeepsTheIncomingFrame)
{
    const QColor colours[] = {QColor(200, 100, 50), QColor(40, 220, 120), QColor(240, 240, 10)};
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered ? "half red" : "no filters");
        cache->cacheItem_ar(itemOfSize(8, 8), filtered ? FilterList{halfRed()} : FilterList{});
        FrameBufferObject *target = frame(Qt::black);
        for (int i = 0; i < 3; ++i) {
            const QColor in = colours[i];
            lockSharedGlContext();
            testsupport::fillRows(target, 0, 8, in);
            unlockSharedGlContext();
            QColor seenByHook;
            if (i == 1)
                cache->doWhenRender([&] { seenByHook = readTarget(target).pixelColor(3, 3); });

            ASSERT_TRUE(lockSharedGlContext());
            const OverCache::FrameTexture result = cache->renderFrame(target, 0);
            FrameBufferObject view{
                uint32_t(result.width), uint32_t(result.height), 0, result.texture, nullptr};
            glGenFramebuffers(1, &view.framebuffer);
            const QColor out = readTarget(&view).pixelColor(3, 3);
            glDeleteFramebuffers(1, &view.framebuffer);
            unlockSharedGlContext();

            const gpu::Rgba expected = gpu::RgbFilter::reference(
                {in.redF(), in.greenF(), in.blueF(), 1}, filtered ? 0.5f : 1.0f, 1, 1);
            EXPECT_TRUE(near(out, QColor::fromRgbF(expected.r, expected.g, expected.b), 2))
                << "frame " << i << ": " << qPrintable(out.name());
            EXPECT_TRUE(near(cache->getImage().pixelColor(3, 3), in, 0)) << "frame " << i;
            if (i == 1) {
                EXPECT_TRUE(near(seenByHook, in, 0));
            }
        }
    }
}

TEST_F(OverCacheTest, ResultArrivingAfterTheWaitGaveUpIsDropped)
{
    auto gated = std::make_shared<testsupport::GatedFilter>();
    cache->cacheItem_ar(itemOfSize(8, 8), {gated});
    cache->setFilterWaitForTesting(std::chrono::milliseconds(20));
    FrameBufferObject *first = frame(Qt::red);
    EXPECT_FALSE(render(first)) << "an unfiltered frame went on as a finished one";

    // The first frame's (green) result is let out while the next frame may already wait.
    cache->setFilterWaitForTesting(OverCache::kFilterWait);
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gated->open();
    });
    FrameBufferObject *second = frame(Qt::blue);
    EXPECT_TRUE(render(second));
    opener.join();
    EXPECT_TRUE(near(read(second).pixelColor(1, 1), Qt::blue, 0));
    EXPECT_TRUE(near(read(first).pixelColor(1, 1), Qt::red, 0));
}

// While a frame waits for a slow chain, the main thread's GL work goes on: the still preview
// is read and a new item is cached without waiting for the chain to answer.
TEST_F(OverCacheTest, TheMainThreadGoesOnWhileAFrameWaitsForTheChain)
{
    auto gated = std::make_shared<testsupport::GatedFilter>();
    cache->cacheItem_ar(itemOfSize(8, 8), {gated});
    FrameBufferObject *first = frame(Qt::red);
    auto rendering = std::async(std::launch::async, [&] { return render(first); });
    gated->waitUntilHolding();

    const auto bound = kMainThreadGlWait * 2;
    auto still = std::async(std::launch::async, [&] { return cache->getImage(); });
    const bool stillAtOnce = still.wait_for(bound) == std::future_status::ready;
    auto recache
        = std::async(std::launch::async, [&] { cache->cacheItem_ar(itemOfSize(16, 16), {}); });
    const bool recachedAtOnce = recache.wait_for(bound) == std::future_status::ready;
    gated->open();
    EXPECT_TRUE(stillAtOnce) << "the still preview waited for the filter chain";
    EXPECT_TRUE(recachedAtOnce) << "caching an item waited for the filter chain";
    EXPECT_TRUE(near(still.get().pixelColor(1, 1), Qt::red, 0));
    recache.get();
    EXPECT_TRUE(rendering.get());

    // The frame after it works with the new item's targets.
    FrameBufferObject *second = frame(Qt::blue);
    EXPECT_TRUE(render(second));
    ASSERT_TRUE(cache->obj());
    EXPECT_EQ(cache->obj()->width, 16u);
    EXPECT_TRUE(cache->ar().empty());
}

// Items cached on the main thread while a compositor renders: every frame sees one whole item
// (the sanitizer builds check that nothing is read while it is replaced).
TEST_F(OverCacheTest, CachingItemsWhileFramesRenderKeepsEachFrameWhole)
{
    cache->cacheItem_ar(itemOfSize(8, 8), {halfRed()});
    std::atomic<bool> stop{false};
    std::atomic<int> rendered{0};
    std::thread renderer([&] {
        FrameBufferObject *target = nullptr;
        if (lockSharedGlContext()) {
            target = testsupport::filledTarget(8, 8, Qt::white, Qt::white, 8);
            unlockSharedGlContext();
        }
        while (!stop && target) {
            if (render(target))
                ++rendered;
        }
        if (lockSharedGlContext()) {
            deleteGlRenderTarget(target);
            unlockSharedGlContext();
        }
    });
    while (rendered < 1)
        std::this_thread::yield();
    // New items keep coming while the renderer makes 20 more frames.
    const int first = rendered;
    for (int i = 0; rendered < first + 20; ++i)
        cache->cacheItem_ar(itemOfSize(8 + i % 3, 8), i % 2 ? FilterList{halfRed()} : FilterList{});
    stop = true;
    renderer.join();
    EXPECT_GE(rendered, first + 20);
}

} // namespace
