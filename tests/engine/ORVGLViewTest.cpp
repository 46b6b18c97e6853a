/*
 * Tests that ORVGLView shows the frame the shared OverCache last rendered: fitted and centred over
 * the model background, top row at the top, read back from GL only when asked for, and sized as
 * the view's points times its scale. Each test first sends a frame through the shared cache under
 * the GL lock, with a draw hook set so the cache keeps the copy a view can show. It then builds a
 * view, redraws it and inspects presentedImage(). The fixture makes the shared GL context once and
 * releases the cache after every test, so no frame carries over into the next test.
 */
#include "engine/ORVGLView.h"
#include "GlFrames.h"
#include "engine/OverCache.h"
#include "engine/SharedGlContext.h"
#include "engine/VideoItem.h"
#include "platform/gl/ReadPixels.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using testsupport::near;

namespace {

class ORVGLViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!sharedGlContext())
            createSharedGlContext();
        ASSERT_TRUE(sharedGlContext());
    }
    void TearDown() override { OverCache::releaseCache(); }

    static constexpr double kScale = 2; // pixels per point of the views made here

    // Caches an item of the frame's size and renders one red frame into the view's copy.
    void renderRedFrame(int width, int height)
    {
        auto item = std::make_shared<VideoItem>();
        item->renderSize = {double(width), double(height)};
        auto cache = OverCache::sharedCache();
        cache->cacheItem_ar(item, {});
        // An empty draw hook is enough: until a draw hook is set, the cache makes no copy for
        // views and buf() stays null.
        cache->doWhenDraw([] {});
        ASSERT_TRUE(lockSharedGlContext());
        // Both halves are red, so the split row does not matter here.
        FrameBufferObject *frame = testsupport::filledTarget(width, height, Qt::red, Qt::red, 0);
        cache->render_tt(frame, 0);
        deleteGlRenderTarget(frame);
        unlockSharedGlContext();
    }
};

struct ViewportCase {
    int frameWidth;
    int frameHeight;
    QRect viewport; // in pixels of the 640 x 640 view, from the top left
};

class Viewport : public ORVGLViewTest, public testing::WithParamInterface<ViewportCase> { };

TEST_P(Viewport, FrameIsFittedAndCentredOverTheBackground)
{
    const ViewportCase &c = GetParam();
    renderRedFrame(c.frameWidth, c.frameHeight);
    // 320 x 320 points at kScale 2 give the 640 x 640 pixel image asserted below.
    ORVGLView view(QRect(0, 0, 320, 320), kScale);
    view.setModelbackground(QColor::fromRgbF(0.3, 0.3, 0.3));
    view.redraw();

    const QImage shown = view.presentedImage();
    ASSERT_EQ(shown.size(), QSize(640, 640));
    const QRect r = c.viewport;
    const QColor grey = QColor::fromRgbF(0.3, 0.3, 0.3);
    for (QPoint inside : {r.topLeft(), r.bottomRight(), r.center()})
        EXPECT_TRUE(near(shown.pixelColor(inside), Qt::red, 1)) << inside.x() << "," << inside.y();
    for (QPoint outside : {r.topLeft() - QPoint(1, 1), r.bottomRight() + QPoint(1, 1)}) {
        if (!shown.rect().contains(outside))
            continue;
        EXPECT_TRUE(near(shown.pixelColor(outside), grey, 1)) << outside.x() << "," << outside.y();
    }
}

// The viewports follow from fitting into 640 x 640. For a 1080 x 1920 frame the scale is 640 /
// 1920 = 1/3, which gives a width of 360, centred at x = (640 - 360) / 2 = 140. The landscape case
// is the same fit turned on its side.
INSTANTIATE_TEST_SUITE_P(Cases, Viewport,
    testing::Values(ViewportCase{1080, 1920, QRect(140, 0, 360, 640)},
        ViewportCase{1920, 1080, QRect(0, 140, 640, 360)}),
    [](const auto &info) {
        // Names each case by its frame size, as in "1080x1920".
        return std::to_string(info.param.frameWidth) + "x" + std::to_string(info.param.frameHeight);
    });

TEST_F(ORVGLViewTest, ShowsTheFramesFirstRowAtTheTop)
{
    auto item = std::make_shared<VideoItem>();
    item->renderSize = {16, 16};
    auto cache = OverCache::sharedCache();
    cache->cacheItem_ar(item, {});
    cache->doWhenDraw([] {});
    ASSERT_TRUE(lockSharedGlContext());
    // Blue fills the rows above row 8 and yellow fills the rows below it.
    FrameBufferObject *frame = testsupport::filledTarget(16, 16, Qt::blue, Qt::yellow, 8);
    cache->render_tt(frame, 0);
    deleteGlRenderTarget(frame);
    unlockSharedGlContext();

    // 8 points at scale 2 make 16 pixels. Pixel row 2 lies in the frame's blue top half and row 13
    // in its yellow bottom half, so a view that flipped the frame would fail.
    ORVGLView view(QRect(0, 0, 8, 8), kScale);
    view.redraw();
    const QImage shown = view.presentedImage();
    EXPECT_TRUE(near(shown.pixelColor(8, 2), Qt::blue, 1));
    EXPECT_TRUE(near(shown.pixelColor(8, 13), Qt::yellow, 1));
}

TEST_F(ORVGLViewTest, AHiddenViewDrawsNothingUntilAskedWhatItPresents)
{
    renderRedFrame(16, 16);
    ORVGLView view(QRect(0, 0, 8, 8), kScale); // never shown
    // readbackCount counts GL read-backs. Redraws and posted events on an unshown view must leave
    // it unchanged.
    const uint64_t before = gl::readbackCount();
    for (int i = 0; i < 3; ++i)
        view.redraw();
    QCoreApplication::processEvents();
    EXPECT_EQ(gl::readbackCount(), before) << "a hidden view read frames back";

    // The first presentedImage() reads back once, and the second call reuses that image.
    EXPECT_TRUE(near(view.presentedImage().pixelColor(8, 8), Qt::red, 1));
    EXPECT_TRUE(near(view.presentedImage().pixelColor(2, 2), Qt::red, 1));
    EXPECT_EQ(gl::readbackCount(), before + 1) << "one read-back for the three redraws";
}

TEST_F(ORVGLViewTest, RebuildsItsBuffersAtTheNewSize)
{
    renderRedFrame(16, 16);
    ORVGLView view(QRect(0, 0, 10, 10), kScale);
    // The new size of 20 x 30 points takes effect in the pixel buffers once reBuf() runs, which at
    // scale 2 gives 40 x 60.
    view.resize(20, 30);
    view.reBuf();
    view.redraw();
    EXPECT_EQ(view.presentedImage().size(), QSize(40, 60));
}

} // namespace
