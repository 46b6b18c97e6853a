/*
 * Checks how Player and PlayerItem load, seek, play, pause and change items, using clip fixtures
 * and the main-thread event loop. Each test builds its own Player and waits for results with
 * runEventsUntil. Status, end-of-item and time-observer reports reach the test through that loop,
 * and several tests check that they arrive on the main thread. readyItem holds a test back until
 * an item has settled as ready or failed. Seeks report back through completion callbacks, and a
 * callback answering false means the seek did not land.
 */
#include "platform/media/Player.h"

#include "platform/media/MutableComposition.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace media;
using core::MediaTime;

namespace {

// An item over a file, waited for until it has reported its status.
std::shared_ptr<PlayerItem> readyItem(const QString &path)
{
    auto item = PlayerItem::create(Asset::fromFile(path));
    // The status arrives through the event loop, so events are pumped until it leaves Unknown.
    // Either ReadyToPlay or Failed ends the wait, and the item is returned in whichever state it
    // reached.
    testsupport::runEventsUntil([&] { return item->status() != PlayerItem::Status::Unknown; });
    return item;
}

bool onMainThread()
{
    // Reports run on the main thread when they run on the thread that owns the application object.
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

QRgb centrePixel(const QImage &image)
{
    // The pixel at half the width and half the height, for example (80, 60) in a 160x120 frame.
    return image.pixel(image.width() / 2, image.height() / 2);
}

} // namespace

TEST(PlayerItem, ReportsReadyWithDurationAndTheWholeClipLoaded)
{
    auto item = PlayerItem::create(Asset::fromFile(testsupport::barsWithTone()));
    int statusReports = 0;
    int rangeReports = 0;
    QObject::connect(item.get(), &PlayerItem::statusChanged, [&] {
        EXPECT_TRUE(onMainThread());
        ++statusReports;
    });
    QObject::connect(item.get(), &PlayerItem::loadedTimeRangesChanged, [&] { ++rangeReports; });
    // The wait is on the range report, and by then the status must already have been reported
    // exactly once.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return rangeReports > 0; }));
    EXPECT_EQ(statusReports, 1);
    EXPECT_EQ(item->status(), PlayerItem::Status::ReadyToPlay);
    EXPECT_NEAR(item->duration().seconds(), 10.0, 0.05);
    ASSERT_EQ(item->loadedTimeRanges().size(), 1u);
    // A single range that ends at the duration means the whole clip has been loaded.
    EXPECT_EQ(item->loadedTimeRanges()[0].end(), item->duration());
}

TEST(PlayerItem, FailsOnAFileThatIsNotMedia)
{
    auto item = readyItem(testsupport::notMedia());
    EXPECT_EQ(item->status(), PlayerItem::Status::Failed);
    EXPECT_FALSE(item->errorString().isEmpty());
    EXPECT_TRUE(item->loadedTimeRanges().empty());
}

TEST(Player, SeekWithToleranceLandsNearTheTimeAndShowsThatPicture)
{
    Player player;
    player.replaceCurrentItem(readyItem(testsupport::barsWithTone()));
    bool finished = false;
    // The target uses a nanosecond timescale and a tenth of a second of tolerance on each side, so
    // a landing anywhere from 2.9 s to 3.1 s is accepted.
    player.seekToTime(MediaTime::fromSeconds(3.0, 1000000000), MediaTime{1, 10}, MediaTime{1, 10},
        [&](bool ok) { finished = ok; });
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return finished; }));
    EXPECT_NEAR(player.currentTime().seconds(), 3.0, 0.1);
    EXPECT_NEAR(player.currentItem()->currentTime().seconds(), 3.0, 0.1);
    EXPECT_FALSE(player.currentFrame().isNull());
    // A seek shows a picture without starting playback.
    EXPECT_EQ(player.rate(), 0.0f);
}

TEST(Player, SeekIsKeptWithinTheItem)
{
    Player player;
    player.replaceCurrentItem(readyItem(testsupport::barsWithTone()));
    // No callback is given and the time is read straight away, so the clamp to the item applies at
    // once: -4 s gives 0 s and 99 s gives the 10 s duration.
    player.seekToTime(MediaTime::fromSeconds(-4.0));
    EXPECT_EQ(player.currentTime().seconds(), 0.0);
    player.seekToTime(MediaTime::fromSeconds(99.0));
    EXPECT_NEAR(player.currentTime().seconds(), 10.0, 0.05);
}

TEST(Player, ALaterSeekTakesOverAnEarlierOne)
{
    Player player;
    player.replaceCurrentItem(readyItem(testsupport::barsWithTone()));
    std::vector<bool> outcomes;
    player.seekToTime(MediaTime::fromSeconds(2.0), [&](bool ok) { outcomes.push_back(ok); });
    player.seekToTime(MediaTime::fromSeconds(5.0), [&](bool ok) { outcomes.push_back(ok); });
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return outcomes.size() == 2; }));
    // The first seek answers false because the second one replaced it, and only the second one
    // lands.
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    EXPECT_NEAR(player.currentTime().seconds(), 5.0, 0.05);
}

TEST(Player, PlaysToTheEndReportingTimeOnTheMainThread)
{
    Player player;
    auto item = readyItem(testsupport::shortClip());
    player.replaceCurrentItem(item);
    std::vector<double> reported;
    player.addPeriodicTimeObserverForInterval(MediaTime{1, 10}, [&](const MediaTime &t) {
        EXPECT_TRUE(onMainThread());
        reported.push_back(t.seconds());
    });
    int ends = 0;
    QObject::connect(item.get(), &PlayerItem::didPlayToEndTime, [&] {
        EXPECT_TRUE(onMainThread());
        ++ends;
    });
    player.play();
    // The end report is the signal to stop waiting, and by then the rate must be back to 0 and the
    // time must sit at the duration.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return ends > 0; }));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player.rate(), 0.0f);
    EXPECT_EQ(player.currentTime(), item->duration());
    EXPECT_GT(player.framesShown(), 0);
    // A report at the start, one as each tenth of a second begins while the main thread gets
    // to it (a busy one may miss some), one at the end.
    ASSERT_GE(reported.size(), 2u);
    EXPECT_EQ(reported.front(), 0.0);
    // Only the pairs before the last report are compared, so the report at the end may share a
    // tenth with the one before it, as 0.9 s and 0.95 s would. floor(a * 10) puts 0.15 s and 0.19
    // s both in tenth 1. The ASSERT_GE above keeps end() - 1 from going before begin().
    const auto sameTenth = std::adjacent_find(reported.begin(), reported.end() - 1,
        [](double a, double b) { return std::floor(a * 10) == std::floor(b * 10); });
    // adjacent_find returns its end, here reported.end() - 1, when no pair shares a tenth.
    EXPECT_TRUE(sameTenth == reported.end() - 1)
        << "two reports in the tenth of " << *sameTenth << " s";
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_NEAR(reported.back(), item->duration().seconds(), 1e-6);
    // A further wait shows that reaching the end is reported only once.
    testsupport::runEventsFor(100);
    EXPECT_EQ(ends, 1);
}

TEST(Player, PauseStopsTheClockAndRemovedObserversHearNothing)
{
    Player player;
    player.replaceCurrentItem(readyItem(testsupport::barsWithTone()));
    int calls = 0;
    const int token = player.addPeriodicTimeObserverForInterval(
        MediaTime{1, 20}, [&](const MediaTime &) { ++calls; });
    player.play();
    // Playing past 0.2 s at one report every 1/20 s gives the observer several calls before it is
    // removed.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return player.currentTime().seconds() > 0.2; }));
    player.pause();
    const MediaTime paused = player.currentTime();
    player.removeTimeObserver(token);
    const int callsAtPause = calls;
    testsupport::runEventsFor(200);
    // After the pause and the removal, the clock must stay put and the removed observer must
    // receive no more calls.
    EXPECT_EQ(player.currentTime(), paused);
    EXPECT_EQ(calls, callsAtPause);
    EXPECT_GT(callsAtPause, 1);
}

TEST(Player, PlaysACompositionWithoutAVideoCompositionThroughItsVideoTrack)
{
    auto source = Asset::fromFile(testsupport::solidColour("red"));
    auto composition = MutableComposition::create();
    ASSERT_TRUE(composition->insertTimeRange(
        {MediaTime::zero(), source->duration()}, *source, MediaTime::zero()));
    Player player;
    player.replaceCurrentItem(PlayerItem::create(composition));
    // A composition with no video composition still shows frames, taken straight from its one
    // video track.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !player.currentFrame().isNull(); }));
    const QColor centre = QColor::fromRgb(centrePixel(player.currentFrame()));
    // A solid red source must give a strongly red, barely green centre pixel.
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);
}

TEST(Player, AFailedItemNeitherPlaysNorSeeks)
{
    Player player;
    player.replaceCurrentItem(readyItem(testsupport::notMedia()));
    player.play();
    bool answered = false;
    bool outcome = true;
    player.seekToTime(MediaTime::fromSeconds(1.0), [&](bool ok) {
        answered = true;
        outcome = ok;
    });
    // Even a failed item answers the seek, and the answer is false.
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return answered; }));
    EXPECT_FALSE(outcome);
    EXPECT_EQ(player.currentTime().seconds(), 0.0);
    EXPECT_TRUE(player.currentFrame().isNull());
}

TEST(Player, ReplacingTheItemDropsThePictureAndStartsAtZero)
{
    Player player;
    player.replaceCurrentItem(readyItem(testsupport::barsWithTone()));
    player.seekToTime(MediaTime::fromSeconds(4.0));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return !player.currentFrame().isNull(); }));
    player.replaceCurrentItem(readyItem(testsupport::toneOnly()));
    // Replacing the item drops the old picture and the time at once, without waiting for events.
    EXPECT_TRUE(player.currentFrame().isNull());
    EXPECT_EQ(player.currentTime().seconds(), 0.0);
    player.play();
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return player.currentTime().seconds() > 0.1; }));
    // An item with sound only plays with its time advancing and never gets a picture.
    EXPECT_TRUE(player.currentFrame().isNull());
}

TEST(Player, AReleasedDecoderComesBackForTheNextStillAndTheNextRun)
{
    Player player;
    player.replaceCurrentItem(readyItem(testsupport::barsWithTone()));
    const auto seekTo = [&player](double seconds) {
        bool finished = false;
        // A tolerance of one frame at 30 frames a second on each side.
        player.seekToTime(MediaTime::fromSeconds(seconds, 1000000000), MediaTime{1, 30},
            MediaTime{1, 30}, [&](bool ok) { finished = ok; });
        return testsupport::runEventsUntil([&] { return finished; }, 20000);
    };
    ASSERT_TRUE(seekTo(2.0));

    player.releaseIdleDecoder();
    // A still after the decoder was released needs the decoder back, so a seek that never finishes
    // shows it did not return.
    ASSERT_TRUE(seekTo(6.0)) << "no still after the decoder was released";
    EXPECT_NEAR(player.currentTime().seconds(), 6.0, 0.05);
    EXPECT_FALSE(player.currentFrame().isNull());

    // A run after a release decodes again, and a release while playing leaves the run alone.
    player.releaseIdleDecoder();
    const long long shownBefore = player.framesShown();
    player.play();
    // A release during playback must leave the run decoding.
    player.releaseIdleDecoder();
    ASSERT_TRUE(
        testsupport::runEventsUntil([&] { return player.framesShown() > shownBefore + 5; }, 20000));
    EXPECT_EQ(player.rate(), 1.0f);
}
