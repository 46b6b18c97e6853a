#include "platform/media/PlayerLayerWidget.h"

#include "platform/media/Player.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

using namespace media;
using Gravity = PlayerLayerWidget::VideoGravity;

TEST(PlayerLayerWidget, VideoRectForEachGravity)
{
    const struct {
        Gravity gravity;
        QRectF expected;
    } cases[] = {
        {Gravity::ResizeAspect, QRectF(0, 37.5, 200, 75)},
        {Gravity::ResizeAspectFill, QRectF(-100, 0, 400, 150)},
        {Gravity::Resize, QRectF(0, 0, 200, 150)},
    };
    for (const auto &c : cases) {
        const QRectF r = PlayerLayerWidget::videoRect(QSizeF(160, 60), QSizeF(200, 150), c.gravity);
        EXPECT_NEAR(r.x(), c.expected.x(), 1e-3);
        EXPECT_NEAR(r.y(), c.expected.y(), 1e-3);
        EXPECT_NEAR(r.width(), c.expected.width(), 1e-3);
        EXPECT_NEAR(r.height(), c.expected.height(), 1e-3);
    }
}

TEST(PlayerLayerWidget, ShowsThePlayersPictureFittedAndLeavesTheRestClear)
{
    Player player;
    auto item = PlayerItem::create(Asset::fromFile(testsupport::solidColour("blue")));
    player.replaceCurrentItem(item);
    PlayerLayerWidget layer;
    layer.resize(64, 96); // a 64 x 48 picture fits as a band across the middle
    layer.setPlayer(&player);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !player.currentFrame().isNull(); }));
    QImage shot(layer.size(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    layer.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor middle = shot.pixelColor(32, 48);
    EXPECT_GT(middle.blue(), 200);
    EXPECT_LT(middle.red(), 60);
    EXPECT_EQ(shot.pixelColor(32, 5).alpha(), 0);
    EXPECT_EQ(shot.pixelColor(32, 90).alpha(), 0);
}

// A shown layer tells the player the area it shows pictures in, and the player makes them no
// larger: fitted, covering for the gravities that fill the layer, never enlarged. A paused
// picture is made again when the layer grows.
TEST(PlayerLayerWidget, ThePlayersPicturesAreMadeAtTheSizeTheLayerShowsThem)
{
    Player player;
    PlayerLayerWidget layer;
    layer.resize(40, 40);
    layer.setPlayer(&player);
    layer.show();
    ASSERT_EQ(layer.devicePixelRatioF(), 1.0) << "the sizes below are in points";
    player.replaceCurrentItem(PlayerItem::create(Asset::fromFile(testsupport::barsWithTone())));
    const struct {
        QSize layer;
        Gravity gravity;
        QSize picture; // of the 160 x 120 bars
    } steps[] = {
        {{40, 40}, Gravity::ResizeAspect, {40, 30}},
        {{80, 30}, Gravity::ResizeAspectFill, {80, 60}},
        {{100, 100}, Gravity::Resize, {133, 100}},
        {{400, 300}, Gravity::ResizeAspect, {160, 120}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(testing::Message() << step.layer.width() << " x " << step.layer.height());
        layer.setVideoGravity(step.gravity);
        layer.resize(step.layer);
        EXPECT_TRUE(testsupport::runEventsUntil([&] {
            return player.currentFrame().size() == step.picture;
        })) << player.currentFrame().width()
            << " x " << player.currentFrame().height();
    }
    // The bars' left half is light and their right bottom dark: the picture is whole and upright.
    const QImage picture = player.currentFrame();
    EXPECT_GT(qGray(picture.pixel(4, 20)), 120);
    EXPECT_LT(qGray(picture.pixel(150, 110)), 80);
}
