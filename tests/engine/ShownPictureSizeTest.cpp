// A frame for a screen is rendered and read back no larger than the screen shows it: at the
// player layer's size, or at the GL view's where that view shows it larger, and still once.

#include "CompositorFixture.h"
#include "GlFrames.h"
#include "HalfRedFilter.h"
#include "engine/EditCmdHistory.h"
#include "engine/ORVGLView.h"
#include "engine/VideoItem.h"
#include "platform/gl/ReadPixels.h"
#include "platform/gpu/filters/RgbFilter.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerLayerWidget.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <cstring>

using testsupport::near;

namespace {

struct Yuv {
    uint8_t y, cb, cr;
    QColor rgb;
};

const Yuv kBlack{16, 128, 128, QColor(0, 0, 0)};
const Yuv kWhite{235, 128, 128, QColor(255, 255, 255)};
const Yuv kRed{81, 90, 240, QColor(255, 0, 0)};
const Yuv kGreen{145, 54, 34, QColor(0, 255, 0)};
const Yuv kBlue{41, 240, 110, QColor(0, 0, 255)};

// A source frame of width x height (height a multiple of 4) with `top` over its upper half and
// `bottom` over its lower half.
std::shared_ptr<video::PixelBuffer> halvedSource(int width, int height, Yuv top, Yuv bottom)
{
    auto buffer = video::PixelBuffer::create(width, height);
    buffer->fill(bottom.y, bottom.cb, bottom.cr);
    for (int row = 0; row < height / 2; ++row)
        std::memset(buffer->baseAddressOfPlane(0) + row * buffer->bytesPerRowOfPlane(0), top.y,
            size_t(width));
    for (int row = 0; row < height / 4; ++row) {
        uint8_t *pairs = buffer->baseAddressOfPlane(1) + row * buffer->bytesPerRowOfPlane(1);
        for (int pair = 0; pair < buffer->widthOfPlane(1); ++pair) {
            pairs[2 * pair] = top.cb;
            pairs[2 * pair + 1] = top.cr;
        }
    }
    return buffer;
}

QColor halfRedOf(QColor colour)
{
    const gpu::Rgba out = gpu::RgbFilter::reference(
        {float(colour.redF()), float(colour.greenF()), float(colour.blueF()), 1}, 0.5f, 1, 1);
    return QColor::fromRgbF(out.r, out.g, out.b);
}

class ShownPictureSizeTest : public CompositorFixture {
protected:
    void TearDown() override
    {
        OverCache::sharedCache()->doWhenDraw({});
        OverCache::releaseCache();
        setCurrentTrackTransform(core::AffineTransform::identity());
    }

    // One frame of `source` through the compositor into a render of `render` size for a screen
    // whose area is `area` (empty: not known), filtered through `filters`.
    std::shared_ptr<video::PixelBuffer> render(const std::shared_ptr<video::PixelBuffer> &source,
        QSize render, QSize area, bool covers, const FilterList &filters)
    {
        auto item = std::make_shared<VideoItem>();
        item->renderSize = {double(render.width()), double(render.height())};
        OverCache::sharedCache()->cacheItem_ar(item, filters);
        auto shown = std::make_shared<media::ShownArea>();
        shown->set(area, covers);
        auto context = std::make_shared<media::VideoCompositionRenderContext>(
            core::Size{double(render.width()), double(render.height())}, nullptr,
            video::PixelBufferPool::create(render.width(), render.height()), true, shown);
        return renderThrough(context, source);
    }
};

} // namespace

TEST_F(ShownPictureSizeTest, TheFrameIsReadBackOnceAtTheSizeTheScreenShowsIt)
{
    const struct {
        const char *name;
        QSize area;
        bool covers;
        bool turned; // the 64 x 32 source turned a quarter into a 32 x 64 render
        bool filtered;
        Yuv top, bottom;
        QSize expected;
    } cases[] = {
        {"half", {32, 16}, false, false, false, kRed, kBlue, {32, 16}},
        {"half filtered", {32, 16}, false, false, true, kWhite, kGreen, {32, 16}},
        {"odd fitted", {21, 13}, false, false, true, kBlue, kRed, {21, 10}},
        {"odd covered", {21, 13}, true, false, false, kGreen, kBlack, {26, 13}},
        {"larger area", {200, 100}, false, false, true, kRed, kWhite, {64, 32}},
        {"unknown area", {}, false, false, false, kBlack, kRed, {64, 32}},
        {"turned", {15, 20}, false, true, false, kRed, kBlue, {10, 20}},
        {"turned filtered", {15, 20}, false, true, true, kWhite, kBlue, {10, 20}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setCurrentTrackTransform(c.turned ? core::AffineTransform{0, 1, -1, 0, 32, 0}
                                          : core::AffineTransform::identity());
        const QSize renderSize = c.turned ? QSize(32, 64) : QSize(64, 32);
        const FilterList filters = c.filtered ? FilterList{halfRed()} : FilterList{};
        const uint64_t before = gl::readbackCount();
        const auto frame
            = render(halvedSource(64, 32, c.top, c.bottom), renderSize, c.area, c.covers, filters);
        ASSERT_TRUE(frame);
        EXPECT_EQ(gl::readbackCount() - before, 1u);
        const QImage &picture = frame->picture();
        ASSERT_EQ(picture.size(), c.expected);
        const QColor top = c.filtered ? halfRedOf(c.top.rgb) : c.top.rgb;
        const QColor bottom = c.filtered ? halfRedOf(c.bottom.rgb) : c.bottom.rgb;
        // Turned a quarter clockwise, the source's top half lies on the right.
        const int w = picture.width(), h = picture.height();
        const QPoint topAt = c.turned ? QPoint(3 * w / 4, h / 2) : QPoint(w / 2, h / 4);
        const QPoint bottomAt = c.turned ? QPoint(w / 4, h / 2) : QPoint(w / 2, 3 * h / 4);
        EXPECT_TRUE(near(picture.pixelColor(topAt), top, 4))
            << picture.pixelColor(topAt).name().toStdString();
        EXPECT_TRUE(near(picture.pixelColor(bottomAt), bottom, 4))
            << picture.pixelColor(bottomAt).name().toStdString();
    }
}

TEST_F(ShownPictureSizeTest, AGlViewThatShowsFramesLargerGetsThemLarger)
{
    const struct {
        QSize view;
        QSize expected;
    } cases[] = {
        {{32, 16}, {32, 16}}, // the same size as the player layer
        {{48, 40}, {48, 24}}, // larger: the frame fitted into it
        {{128, 64}, {64, 32}}, // larger than the frame: the whole frame
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.view.width() << " x " << c.view.height());
        ORVGLView view(QRect(QPoint(0, 0), c.view), 1); // never shown
        ASSERT_EQ(view.pixelSize(), c.view * view.contentScaleFactor());
        auto draws = std::make_shared<int>(0);
        OverCache::sharedCache()->doWhenDraw(
            [draws, target = QPointer<ORVGLView>(&view)] {
                ++*draws;
                if (target)
                    target->redraw();
            },
            view.pixelSize());
        const uint64_t before = gl::readbackCount();
        const auto frame = render(
            halvedSource(64, 32, kRed, kBlue), {64, 32}, {32, 16}, false, FilterList{halfRed()});
        ASSERT_TRUE(frame);
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return *draws == 1; }));
        EXPECT_EQ(frame->picture().size(), c.expected);

        const QImage shown = view.presentedImage();
        EXPECT_EQ(gl::readbackCount() - before, 1u) << "the view read the frame back again";
        ASSERT_EQ(shown.size(), view.pixelSize());
        const QSize fitted = QSize(64, 32).scaled(shown.size(), Qt::KeepAspectRatio);
        const QPoint origin(
            (shown.width() - fitted.width()) / 2, (shown.height() - fitted.height()) / 2);
        const QPoint topAt = origin + QPoint(fitted.width() / 2, fitted.height() / 4);
        const QPoint bottomAt = origin + QPoint(fitted.width() / 2, 3 * fitted.height() / 4);
        EXPECT_TRUE(near(shown.pixelColor(topAt), halfRedOf(Qt::red), 4));
        EXPECT_TRUE(near(shown.pixelColor(bottomAt), halfRedOf(Qt::blue), 4));
        OverCache::sharedCache()->doWhenDraw({});
    }
}

// A screen that goes forgets the hook it set, and with it the larger size its view showed
// frames at; a hook set by another since is kept.
TEST_F(ShownPictureSizeTest, AGoneScreensViewNoLongerEnlargesTheFrames)
{
    const struct {
        const char *name;
        bool ownerGoes;
        QSize expected;
        int draws;
    } cases[] = {
        {"the hook's owner went", true, {32, 16}, 0},
        {"another screen went", false, {48, 24}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int owner = 0, other = 0;
        auto draws = std::make_shared<int>(0);
        OverCache::sharedCache()->doWhenDraw([draws] { ++*draws; }, QSize(48, 40), &owner);
        OverCache::sharedCache()->forgetDrawHookOf(c.ownerGoes ? &owner : &other);
        const auto frame = render(
            halvedSource(64, 32, kRed, kBlue), {64, 32}, {32, 16}, false, FilterList{halfRed()});
        ASSERT_TRUE(frame);
        testsupport::runEventsUntil([&] { return *draws > 0; }, c.draws ? 5000 : 20);
        EXPECT_EQ(frame->picture().size(), c.expected);
        EXPECT_EQ(*draws, c.draws);
        OverCache::sharedCache()->doWhenDraw({});
    }
}

// The played path end to end: a render item through the player into a shown player layer gets
// its frames at the layer's size, and at the new size once the layer is resized.
TEST_F(ShownPictureSizeTest, APlayerLayerGetsFramesAtItsSizeAndFollowsItsResizing)
{
    QImage white(64, 48, QImage::Format_RGB32);
    white.fill(Qt::white);
    // Long enough to play on well past the resizing.
    auto source = media::Asset::fromFile(testsupport::pictureClip("white-10s", white, 10));
    EditCmdHistory history;
    auto render = history.applycmdVideo2_ss(source, {0, 0});
    ASSERT_TRUE(render);
    OverCache::sharedCache()->cacheItem_ar(render, FilterList{halfRed()});
    const QSize renderSize(int(render->renderSize.width), int(render->renderSize.height));
    auto item = media::PlayerItem::create(render->ass);
    item->setVideoComposition(render->videoComposition);
    // What a layer of `size` points shows of the frame, in pixels.
    auto fittedInto = [&](const media::PlayerLayerWidget &layer) {
        const QSize pixels = (QSizeF(layer.size()) * layer.devicePixelRatioF()).toSize();
        return renderSize.scaled(pixels, Qt::KeepAspectRatio);
    };

    media::Player player;
    media::PlayerLayerWidget layer;
    layer.resize(renderSize.width() / 4, renderSize.height() / 3);
    layer.setPlayer(&player);
    layer.show();
    player.replaceCurrentItem(item);
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return player.currentFrame().size() == fittedInto(layer); },
        testsupport::kFrameWaitMs))
        << "a paused player's picture " << player.currentFrame().width() << " wide";

    player.play();
    layer.resize(renderSize.width() / 2, renderSize.height() / 2);
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return player.currentFrame().size() == fittedInto(layer); },
        testsupport::kFrameWaitMs))
        << "a played picture " << player.currentFrame().width() << " wide";
    const QImage picture = player.currentFrame();
    EXPECT_TRUE(near(
        picture.pixelColor(picture.width() / 2, picture.height() / 2), halfRedOf(Qt::white), 4));
    player.pause();
}
