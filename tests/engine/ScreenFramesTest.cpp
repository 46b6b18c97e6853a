// Frames rendered for a screen reach the CPU once, as the picture the window draws, and that
// one copy serves both the player and the GL view.

#include "CompositorFixture.h"
#include "GlFrames.h"
#include "engine/ORVGLView.h"
#include "engine/VideoItem.h"
#include "platform/gl/ReadPixels.h"
#include "tests/TestSupport.h"

#include <QPointer>
#include <gtest/gtest.h>

using testsupport::near;

namespace {

// Every render context, pool and source here is this size; the pixels sampled later, (10, 5) and
// (4, 4), lie inside it.
constexpr int kScreenWidth = 32;
constexpr int kScreenHeight = 16;

class ScreenFramesTest : public CompositorFixture {
protected:
    // Releases the shared cache after each test, since the second test caches an item in it and
    // sets a draw hook on it.
    void TearDown() override { OverCache::releaseCache(); }

    // One frame of a solid source through the compositor, for a screen or for an encoder.
    std::shared_ptr<video::PixelBuffer> render(bool forScreen, uint8_t y, uint8_t cb, uint8_t cr)
    {
        // The last argument says whether the render is for a screen: true gives a frame that
        // carries a picture, false gives one for an encoder whose picture stays null and whose
        // planes hold the samples.
        auto context = std::make_shared<media::VideoCompositionRenderContext>(
            core::Size{kScreenWidth, kScreenHeight}, nullptr,
            video::PixelBufferPool::create(kScreenWidth, kScreenHeight), forScreen);
        auto source = video::PixelBuffer::create(kScreenWidth, kScreenHeight);
        // Every sample gets the same y, cb and cr, so any pixel of the result shows the case's
        // colour.
        source->fill(y, cb, cr);
        return renderThrough(context, source);
    }
};

} // namespace

TEST_F(ScreenFramesTest, AFrameForAScreenIsReadBackOnceAsItsPicture)
{
    // Each case is a video-range YCbCr triple and the RGB it should come out as, within 3 steps a
    // channel; 16 and 235 with neutral chroma are black and white.
    const struct {
        uint8_t y, cb, cr;
        QColor rgb;
    } cases[] = {
        {16, 128, 128, QColor(0, 0, 0)},
        {235, 128, 128, QColor(255, 255, 255)},
        {81, 90, 240, QColor(255, 0, 0)},
        {145, 54, 34, QColor(0, 255, 0)},
        {41, 240, 110, QColor(0, 0, 255)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.y) << " " << int(c.cb) << " " << int(c.cr));
        // The count is taken before each render, so only that render's read-backs are counted, and
        // exactly one is expected.
        const uint64_t before = gl::readbackCount();
        const auto frame = render(true, c.y, c.cb, c.cr);
        ASSERT_TRUE(frame);
        EXPECT_EQ(gl::readbackCount() - before, 1u);
        ASSERT_EQ(frame->picture().size(), QSize(kScreenWidth, kScreenHeight));
        EXPECT_TRUE(near(frame->picture().pixelColor(10, 5), c.rgb, 3));
    }
    // The encoder render reuses the red triple; its first luma sample should stay 81 within one
    // step.
    const auto encoded = render(false, 81, 90, 240);
    ASSERT_TRUE(encoded);
    EXPECT_TRUE(encoded->picture().isNull()) << "an encoder needs the planes";
    EXPECT_NEAR(encoded->baseAddressOfPlane(0)[0], 81, 1);
}

TEST_F(ScreenFramesTest, TheGlViewShowsTheSameCopyAndAHiddenOneReadsNothingBack)
{
    auto item = std::make_shared<VideoItem>();
    item->renderSize = {kScreenWidth, kScreenHeight};
    auto cache = OverCache::sharedCache();
    cache->cacheItem_ar(item, {});
    ORVGLView view(QRect(0, 0, kScreenWidth, kScreenHeight), 1); // never shown
    // A hook still queued when the test ends finds neither.
    auto draws = std::make_shared<int>(0);
    // Each call counts a draw; the test waits on that count to know that the cache has handed the
    // view a frame.
    cache->doWhenDraw([draws, target = QPointer<ORVGLView>(&view)] {
        ++*draws;
        if (target)
            target->redraw();
    });
    // A frame that was not read back goes to the view through the cache's GPU copy.
    ASSERT_TRUE(lockSharedGlContext());
    FrameBufferObject *blue
        = testsupport::filledTarget(kScreenWidth, kScreenHeight, Qt::blue, Qt::blue, 0);
    // The cache gets a blue GPU target that was never read back, and this gives the first draw,
    // before any frame from the compositor.
    cache->render_tt(blue, 0);
    deleteGlRenderTarget(blue);
    unlockSharedGlContext();
    // Waiting for the first draw here means the count of 2 below belongs to the rendered frame
    // alone.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return *draws == 1; }));

    const uint64_t before = gl::readbackCount();
    const auto frame = render(true, 81, 90, 240);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return *draws == 2; }));
    EXPECT_EQ(gl::readbackCount() - before, 1u) << "only the frame's own read-back";
    EXPECT_EQ(cache->shownPicture().cacheKey(), frame->picture().cacheKey())
        << "the view was given a copy of its own";
    ASSERT_TRUE(lockSharedGlContext());
    const QImage copy = testsupport::readTarget(cache->buf());
    unlockSharedGlContext();
    // The cache's buffer still holds the blue of the earlier render_tt, so the red frame reached
    // the view only as its picture.
    EXPECT_TRUE(near(copy.pixelColor(4, 4), Qt::blue, 1)) << "the GPU copy was made anyway";

    const QImage shown = view.presentedImage();
    // Checked after presentedImage, so showing the picture must not add a read-back.
    EXPECT_EQ(gl::readbackCount() - before, 1u) << "the view read the frame back again";
    ASSERT_EQ(shown.size(), view.size() * view.contentScaleFactor());
    // The centre is red because the view shows the picture of the red triple.
    EXPECT_TRUE(near(shown.pixelColor(shown.width() / 2, shown.height() / 2), Qt::red, 3));
    // An empty hook replaces the one that captured this view before the view goes out of scope.
    cache->doWhenDraw({});
}
