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
