#include "platform/media/Player.h"

#include "TestCompositors.h"
#include "platform/media/FrameDriver.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

using namespace media;

namespace {

std::shared_ptr<MutableVideoComposition> pictureComposition(const Asset &asset)
{
    auto composition = FrameDriver::videoCompositionWithPropertiesOfAsset(asset);
    composition->renderSize = {160, 120};
    composition->frameDuration = {1, 30};
    composition->setCustomVideoCompositorClass<PictureCompositor>();
    return composition;
}

QColor centre(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

// The player's frames go to a screen: a compositor's picture is what it shows, still and
// playing, with the planes (black here) never converted.
TEST(PlayerPicture, ShowsTheCompositorsPictureInPlaceOfThePlanes)
{
    auto asset = Asset::fromFile(testsupport::clockClip(2));
    auto item = PlayerItem::create(asset);
    item->setVideoComposition(pictureComposition(*asset));
    Player player;
    player.replaceCurrentItem(item);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !player.currentFrame().isNull(); }));
    EXPECT_EQ(centre(player.currentFrame()), QColor(Qt::magenta));

    const long long stillFrames = player.framesShown();
    player.play();
    ASSERT_TRUE(
        testsupport::runEventsUntil([&] { return player.framesShown() > stillFrames + 3; }));
    EXPECT_EQ(centre(player.currentFrame()), QColor(Qt::magenta));
    EXPECT_EQ(player.currentFrame().size(), QSize(160, 120));
}

// Frames for an encoder come as planes: no compositor is told they are shown.
TEST(PlayerPicture, FramesForAnEncoderCarryNoPicture)
{
    auto asset = Asset::fromFile(testsupport::clockClip(2));
    FrameDriver driver(asset, pictureComposition(*asset));
    const FrameDriver::Frame frame = driver.frameAt(core::MediaTime::zero());
    ASSERT_TRUE(frame.buffer);
    EXPECT_TRUE(frame.buffer->picture().isNull());
    EXPECT_EQ(frame.buffer->baseAddressOfPlane(0)[0], 16);
}
