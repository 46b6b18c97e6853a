#include "platform/media/Player.h"

#include "TestCompositors.h"
#include "platform/media/FrameDriver.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace media;
using core::MediaTime;

namespace core {
// Times read as seconds in a failure's message.
static void PrintTo(const MediaTime &time, std::ostream *out)
{
    *out << time.value << "/" << time.timescale << " (" << time.seconds() << " s)";
}
} // namespace core

namespace {

// The time of the 30 frames a second clip's frame nearest `time`.
MediaTime nearestFrame(const MediaTime &time)
{
    return {std::llround(time.seconds() * 30), 30};
}

// A screen's seek: to a time in seconds as a float, within a tenth of a second either way.
bool seekLikeAScreen(Player &player, double seconds)
{
    bool finished = false;
    player.seekToTime(MediaTime::fromSeconds(float(seconds), 1000000000), MediaTime{1, 10},
        MediaTime{1, 10}, [&](bool ok) { finished = ok; });
    return testsupport::runEventsUntil([&] { return finished; });
}

} // namespace

// Paused while it plays, the player stands on the time of a frame, which it, its item and its
// observers report alike, and has that frame composed after every frame the run composed ahead
// of its clock: whatever keeps the compositor's newest frame (the frame cache, for the paused
// screen and the tools' still) holds the paused picture. A screen's seek to where it stands
// lands there exactly.
TEST(PlayerFrames, APauseStandsOnAFrameThatTheCompositorMakesLast)
{
    auto asset = Asset::fromFile(testsupport::clockClip(4));
    auto composition = FrameDriver::videoCompositionWithPropertiesOfAsset(*asset);
    composition->setCustomVideoCompositorClass<RecordingCompositor>();
    auto item = PlayerItem::create(asset);
    item->setVideoComposition(composition);
    Player player;
    player.replaceCurrentItem(item);
    MediaTime reported = MediaTime::invalid();
    player.addPeriodicTimeObserverForInterval(
        MediaTime{1, 4}, [&](const MediaTime &time) { reported = time; });
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !player.currentFrame().isNull(); }));

    player.play();
    ASSERT_TRUE(testsupport::runEventsUntil(
        [&] { return player.framesShown() > 10; }, testsupport::kFrameWaitMs));
    const MediaTime clock = player.currentTime();
    player.pause();
    const MediaTime paused = player.currentTime();
    EXPECT_LE(paused, clock);
    EXPECT_EQ(paused, nearestFrame(paused)) << "paused at " << paused.seconds() << " s";
    EXPECT_EQ(item->currentTime(), paused);
    EXPECT_EQ(reported, paused);

    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] { return RecordingCompositor::lastComposed() == paused; }, testsupport::kFrameWaitMs))
        << "the compositor made the frame at " << RecordingCompositor::lastComposed().seconds()
        << " s last";
    EXPECT_EQ(player.currentTime(), paused);

    ASSERT_TRUE(seekLikeAScreen(player, paused.seconds()));
    EXPECT_EQ(player.currentTime(), paused);
}

// A seek within its tolerances lands on the nearest frame's own time: a time rounded from it
// may fall just before the frame starts, where the frame before it shows.
TEST(PlayerFrames, ASeekLandsOnTheNearestFramesOwnTime)
{
    for (const bool composed : {false, true}) {
        SCOPED_TRACE(composed ? "through a video composition" : "a plain clip");
        auto asset = Asset::fromFile(testsupport::barsWithTone());
        auto item = PlayerItem::create(asset);
        if (composed)
            item->setVideoComposition(FrameDriver::videoCompositionWithPropertiesOfAsset(*asset));
        Player player;
        player.replaceCurrentItem(item);
        for (const int frame : {1, 10, 31, 100}) {
            SCOPED_TRACE(frame);
            ASSERT_TRUE(seekLikeAScreen(player, frame / 30.0 + 0.004));
            EXPECT_EQ(player.currentTime(), (MediaTime{frame, 30}));
        }
    }
}
