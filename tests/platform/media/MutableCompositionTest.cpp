/*
 * Tests editing a composition's tracks by inserting and removing time ranges taken from assets.
 * Each segment is reduced to its target start, target end and source start, then compared with an
 * expected layout. The tests check that later media is pushed along and that a removed range
 * closes up. They also check that a failed insert changes nothing, that nested compositions
 * resolve to the file underneath, and how track IDs and transforms are assigned.
 */
#include "platform/media/MutableComposition.h"

#include "tests/ClipFixtures.h"

#include <gtest/gtest.h>

using namespace media;
using core::MediaTime;
using core::TimeRange;

namespace {

// Builds a range from a start and an end in seconds, not from a start and a duration.
TimeRange seconds(double start, double end)
{
    return TimeRange::fromStartEnd(MediaTime::fromSeconds(start), MediaTime::fromSeconds(end));
}

// (target start, target end, source start) of each segment, in seconds.
std::vector<std::array<double, 3>> layout(const AssetTrack &track)
{
    // Segments are read in the order the track keeps them.
    std::vector<std::array<double, 3>> result;
    for (const TrackSegment &s : track.segments())
        result.push_back(
            {s.target.start.seconds(), s.target.end().seconds(), s.source.start.seconds()});
    return result;
}

// The ASSERT on the count ends only this helper, not the calling test. Values are compared within
// 2 ms.
void expectLayout(const AssetTrack &track, const std::vector<std::array<double, 3>> &expected)
{
    const auto actual = layout(track);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(actual[i][k], expected[i][k], 0.002) << "segment " << i << " value " << k;
}

// Takes the first video track of the asset.
std::shared_ptr<AssetTrack> videoOf(const Asset &asset)
{
    return asset.tracksWithMediaType(MediaType::Video).front();
}

} // namespace

// The bars clip ends at 10 s. "insert in the middle" shows how a later insert splits a segment:
// first [0, 4) comes from source 0. Then source [8, 9) goes in at 2, splitting that segment into
// [0, 2) from 0, [2, 3) from 8 and [3, 5) from 2, for 5 s in all. "clipped to the source" keeps
// only [8, 10), which is 2 s.
TEST(MutableComposition, InsertedRangesLineUpAndPushLaterMedia)
{
    auto source = Asset::fromFile(testsupport::barsWithTone());
    auto video = videoOf(*source);
    struct Step {
        double start, end, at;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
        std::vector<std::array<double, 3>> expected;
        double duration;
    } cases[] = {
        {"keep", {{2, 5, 0}}, {{0, 3, 2}}, 3},
        {"cut", {{0, 2, 0}, {5, 10, 2}}, {{0, 2, 0}, {2, 7, 5}}, 7},
        {"insert in front", {{0, 10, 0}, {0, 1, 0}}, {{0, 1, 0}, {1, 11, 0}}, 11},
        {"insert in the middle", {{0, 4, 0}, {8, 9, 2}}, {{0, 2, 0}, {2, 3, 8}, {3, 5, 2}}, 5},
        {"clipped to the source", {{8, 12, 0}}, {{0, 2, 8}}, 2},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty composition and a new video track.
        auto composition = MutableComposition::create();
        auto track = composition->addMutableTrack(MediaType::Video);
        for (const Step &step : c.steps)
            ASSERT_TRUE(track->insertTimeRange(
                seconds(step.start, step.end), *video, MediaTime::fromSeconds(step.at)))
                << c.name;
        SCOPED_TRACE(c.name);
        expectLayout(*track, c.expected);
        EXPECT_NEAR(composition->duration().seconds(), c.duration, 0.002);
    }
}

// An insert at the composition level brings in every track of the source. After removing [2, 5),
// the video joins 0–2 to source 5 onward. The duration is checked more loosely than the layout,
// and the single audio track survives the removal.
TEST(MutableComposition, RemovingARangeJoinsWhatLiesAroundIt)
{
    auto source = Asset::fromFile(testsupport::barsWithTone());
    auto composition = MutableComposition::create();
    ASSERT_TRUE(composition->insertTimeRange(seconds(0, 10), *source, MediaTime::zero()));
    composition->removeTimeRange(seconds(2, 5));
    auto video = videoOf(*composition);
    expectLayout(*video, {{0, 2, 0}, {2, 7, 5}});
    EXPECT_NEAR(composition->duration().seconds(), 7, 0.05);
    EXPECT_EQ(composition->tracksWithMediaType(MediaType::Audio).size(), 1u);
}

// Each case must fail, set an error message and leave the segments exactly as they were before.
TEST(MutableComposition, AFailedInsertLeavesTheTrackAsItWas)
{
    auto source = Asset::fromFile(testsupport::barsWithTone());
    auto composition = MutableComposition::create();
    auto track = composition->addMutableTrack(MediaType::Video);
    ASSERT_TRUE(track->insertTimeRange(seconds(0, 3), *videoOf(*source), MediaTime::zero()));
    const auto before = track->segments();
    struct Case {
        const char *name;
        TimeRange range;
        MediaTime at;
    } cases[] = {
        {"beyond the source", seconds(12, 15), MediaTime::zero()},
        {"empty range", seconds(4, 4), MediaTime::zero()},
        {"invalid time", {MediaTime::invalid(), MediaTime::fromSeconds(1)}, MediaTime::zero()},
        {"negative insertion time", seconds(0, 1), MediaTime::fromSeconds(-1)},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(track->insertTimeRange(c.range, *videoOf(*source), c.at, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_EQ(track->segments(), before) << c.name;
    }
    QString error;
    auto audio = source->tracksWithMediaType(MediaType::Audio).front();
    // A sound track cannot be inserted into a video track.
    EXPECT_FALSE(track->insertTimeRange(seconds(0, 1), *audio, MediaTime::zero(), &error));
}

// first holds source [2, 8) at 0, so second's range [1, 3) of first is source [3, 5). The segment
// records the file's path and not the intermediate composition.
TEST(MutableComposition, CompositionsOfCompositionsReachTheFiles)
{
    auto source = Asset::fromFile(testsupport::barsWithTone());
    auto first = MutableComposition::create();
    ASSERT_TRUE(first->insertTimeRange(seconds(2, 8), *source, MediaTime::zero()));
    auto second = MutableComposition::create();
    ASSERT_TRUE(second->insertTimeRange(seconds(1, 3), *first, MediaTime::zero()));
    auto video = videoOf(*second);
    expectLayout(*video, {{0, 2, 3}});
    EXPECT_EQ(video->segments().front().path, testsupport::barsWithTone());
    EXPECT_EQ(video->naturalSize(), (core::Size{160, 120}));
}

// A free ID asked for is granted. Asking again for 7, already taken, gives 1. An insert does not
// copy the source's transform; it changes only once set.
TEST(MutableComposition, TracksKeepTheirOwnTransformUntilOneIsSet)
{
    auto rotated = Asset::fromFile(testsupport::barsRotated());
    auto composition = MutableComposition::create();
    auto track = composition->addMutableTrack(MediaType::Video, 7);
    EXPECT_EQ(track->trackID(), 7);
    EXPECT_EQ(composition->addMutableTrack(MediaType::Audio, 7)->trackID(), 1);
    ASSERT_TRUE(track->insertTimeRange(seconds(0, 1), *videoOf(*rotated), MediaTime::zero()));
    EXPECT_TRUE(track->preferredTransform().isIdentity());
    track->setPreferredTransform(videoOf(*rotated)->preferredTransform());
    EXPECT_EQ(composition->trackWithTrackID(7)->preferredTransform(),
        (core::AffineTransform{0, 1, -1, 0, 120, 0}));
}
