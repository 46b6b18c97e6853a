#include "platform/media/Player.h"

#include "TestCompositors.h"
#include "platform/media/FrameDriver.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

using namespace media;
using core::MediaTime;

// No frame starts at the end of an item, nor in a tail of sound after its last frame: a seek
// there, or past the end, shows the item's last frame.
TEST(PlayerSeekToEnd, ShowsTheLastFrame)
{
    const struct {
        const char *name;
        QString clip;
        double lastFrame; // seconds
    } clips[] = {
        {"picture to the end", testsupport::clockClip(4), 4.0 - 1.0 / 30},
        {"sound past the picture", testsupport::clockClipWithSoundTail(4), 3.9 - 1.0 / 30},
    };
    for (const auto &clip : clips) {
        auto asset = Asset::fromFile(clip.clip);
        auto composition = FrameDriver::videoCompositionWithPropertiesOfAsset(*asset);
        composition->renderSize = {160, 120};
        composition->frameDuration = {1, 30};
        composition->setCustomVideoCompositorClass<CopyCompositor>();
        auto item = PlayerItem::create(asset);
        item->setVideoComposition(composition);
        Player player;
        player.replaceCurrentItem(item);
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return !player.currentFrame().isNull(); }));
        for (const double seconds : {3.97, 4.0, 9.0}) {
            SCOPED_TRACE(testing::Message() << clip.name << ", " << seconds << " s");
            bool finished = false;
            player.seekToTime(MediaTime::fromSeconds(seconds, 600), MediaTime::zero(),
                MediaTime::zero(), [&](bool ok) { finished = ok; });
            ASSERT_TRUE(testsupport::runEventsUntil([&] { return finished; }));
            EXPECT_EQ(player.currentTime(), MediaTime::fromSeconds(std::min(seconds, 4.0), 600));
            // The last frame, give or take the two grey levels the conversion to RGB may lose.
            EXPECT_NEAR(testsupport::clockTime(player.currentFrame()), clip.lastFrame, 0.15);
            // Back to the start between seeks, so each has a new picture to show.
            finished = false;
            player.seekToTime(MediaTime::zero(), [&](bool ok) { finished = ok; });
            ASSERT_TRUE(testsupport::runEventsUntil([&] { return finished; }));
            ASSERT_LT(testsupport::clockTime(player.currentFrame()), 0.2);
        }
    }
}
