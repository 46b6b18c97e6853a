#include "platform/media/Player.h"

#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

using namespace media;
using core::MediaTime;

// A seek made right after an item is handed over, while its file is still being read, lands
// once the item is ready: the picture, the time and the observers all go there.
TEST(PlayerSeekBeforeReady, LandsOnceTheItemIsReady)
{
    Player player;
    std::vector<double> reported;
    player.addPeriodicTimeObserverForInterval(
        MediaTime{1, 4}, [&](const MediaTime &t) { reported.push_back(t.seconds()); });
    auto item = PlayerItem::create(Asset::fromFile(testsupport::clockClip(4)));
    player.replaceCurrentItem(item);
    ASSERT_EQ(item->status(), PlayerItem::Status::Unknown);
    std::vector<bool> outcomes;
    player.seekToTime(MediaTime::fromSeconds(3.0, 600), MediaTime{1, 10}, MediaTime{1, 10},
        [&](bool finished) { outcomes.push_back(finished); });

    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_NEAR(player.currentTime().seconds(), 3.0, 0.1);
    // The frame there, give or take the two grey levels the conversion to RGB may lose.
    EXPECT_NEAR(testsupport::clockTime(player.currentFrame()), 3.0, 0.2);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 3.0, 0.1);

    player.play();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return player.currentTime().seconds() > 3.2; }));
    EXPECT_GT(testsupport::clockTime(player.currentFrame()), 2.9) << "playback began elsewhere";
}

// A seek waiting for an item that then fails, or is replaced first, is told it did not finish;
// a replacing item starts at zero.
TEST(PlayerSeekBeforeReady, AnItemThatFailsOrIsReplacedFirstEndsTheSeekUnfinished)
{
    Player player;
    std::vector<bool> outcomes;
    const auto seekToTwo = [&] {
        player.seekToTime(
            MediaTime::fromSeconds(2.0, 600), [&](bool finished) { outcomes.push_back(finished); });
    };

    player.replaceCurrentItem(PlayerItem::create(Asset::fromFile(testsupport::notMedia())));
    seekToTwo();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes, std::vector<bool>{false});

    outcomes.clear();
    player.replaceCurrentItem(PlayerItem::create(Asset::fromFile(testsupport::clockClip(4))));
    seekToTwo();
    auto replacing = PlayerItem::create(Asset::fromFile(testsupport::clockClip(4)));
    player.replaceCurrentItem(replacing);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !player.currentFrame().isNull(); }));
    EXPECT_EQ(player.currentTime().seconds(), 0.0);
    EXPECT_NEAR(testsupport::clockTime(player.currentFrame()), 0.0, 0.1);
}
