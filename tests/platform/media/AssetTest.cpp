/*
 * Checks that Asset::fromFile reads a movie's duration, its tracks and each track's facts from
 * test clips, and how the asset's status moves. A fresh asset is Unknown, a track query loads it
 * to Loaded, and a file that cannot be read ends Failed with no tracks, zero duration and a
 * non-empty reason. Loading can also run on another thread through loadValuesAsynchronously, whose
 * callback fires once the asset is Loaded.
 */
#include "platform/media/Asset.h"

#include "tests/ClipFixtures.h"
#include "tests/CutClips.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace media;
using core::MediaTime;

TEST(Asset, ReadsDurationTracksAndTheirFacts)
{
    auto asset = Asset::fromFile(testsupport::barsWithTone());
    EXPECT_NEAR(asset->duration().seconds(), 10.0, 0.05);
    EXPECT_EQ(asset->status(), Asset::Status::Loaded);
    const auto videos = asset->tracksWithMediaType(MediaType::Video);
    const auto audios = asset->tracksWithMediaType(MediaType::Audio);
    ASSERT_EQ(videos.size(), 1u);
    ASSERT_EQ(audios.size(), 1u);
    // naturalSize is the stored picture size, and the identity transform says the picture is shown
    // as stored.
    EXPECT_EQ(videos[0]->naturalSize(), (core::Size{160, 120}));
    EXPECT_TRUE(videos[0]->preferredTransform().isIdentity());
    EXPECT_NEAR(videos[0]->nominalFrameRate(), 30.0, 0.01);
    EXPECT_NEAR(videos[0]->timeRange().duration.seconds(), 10.0, 0.05);
    EXPECT_EQ(audios[0]->format().sampleRate, 44100);
    EXPECT_EQ(audios[0]->format().codecName, "aac");
    EXPECT_EQ(asset->trackWithTrackID(videos[0]->trackID()), videos[0]);
    // An ID that no track has gives null rather than some default track.
    EXPECT_EQ(asset->trackWithTrackID(999), nullptr);
}

TEST(Asset, ReadsTheDisplayMatrixAsThePreferredTransform)
{
    auto asset = Asset::fromFile(testsupport::barsRotated());
    const auto videos = asset->tracksWithMediaType(MediaType::Video);
    ASSERT_EQ(videos.size(), 1u);
    // naturalSize stays the stored 160 x 120 while the quarter turn and its 120-pixel shift live
    // only in the transform, so code that needs the shown size must apply preferredTransform
    // itself.
    EXPECT_EQ(videos[0]->preferredTransform(), (core::AffineTransform{0, 1, -1, 0, 120, 0}));
    EXPECT_EQ(videos[0]->naturalSize(), (core::Size{160, 120}));
}

TEST(Asset, AClipWithoutSoundHasOnlyAVideoTrack)
{
    auto asset = Asset::fromFile(testsupport::barsWithoutAudio());
    EXPECT_EQ(asset->tracksWithMediaType(MediaType::Video).size(), 1u);
    EXPECT_TRUE(asset->tracksWithMediaType(MediaType::Audio).empty());
    auto sound = Asset::fromFile(testsupport::toneOnly());
    // Reading status does not load the asset, but the track query below does, which is why the
    // same call answers Unknown first and Loaded after.
    EXPECT_EQ(sound->status(), Asset::Status::Unknown);
    EXPECT_TRUE(sound->tracksWithMediaType(MediaType::Video).empty());
    EXPECT_EQ(sound->status(), Asset::Status::Loaded);
    EXPECT_TRUE(sound->errorString().isEmpty());
}

TEST(Asset, BadFilesLoadAsFailedWithAReason)
{
    // A text file, two clips cut short in their index and a path that does not exist must all fail
    // in the same way.
    const QString files[] = {testsupport::notMedia(), testsupport::truncatedIndexAtEnd(),
        testsupport::truncatedIndexAtFront(), "/nonexistent/clip.mp4"};
    for (const QString &file : files) {
        auto asset = Asset::fromFile(file);
        EXPECT_TRUE(asset->tracks().empty()) << file.toStdString();
        EXPECT_EQ(asset->status(), Asset::Status::Failed) << file.toStdString();
        EXPECT_FALSE(asset->errorString().isEmpty()) << file.toStdString();
        EXPECT_EQ(asset->duration(), MediaTime::zero());
    }
    // Only the front-truncated file is checked for the word, so for that file the reason must name
    // the damage.
    EXPECT_TRUE(
        Asset::fromFile(testsupport::truncatedIndexAtFront())->errorString().contains("truncated"));
}

TEST(Asset, LoadsValuesInTheBackgroundAndTellsWhenDone)
{
    auto asset = Asset::fromFile(testsupport::shortClip());
    std::atomic<bool> done{false};
    std::atomic<bool> loadedWhenTold{false};
    std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> otherThread{false};
    // The flags are atomic because the callback writes them on the loading thread while this
    // thread polls them.
    asset->loadValuesAsynchronously([&] {
        loadedWhenTold = asset->status() == Asset::Status::Loaded;
        otherThread = std::this_thread::get_id() != caller;
        done = true;
    });
    // Polls for at most 500 x 10 ms, which is 5 s.
    for (int i = 0; i < 500 && !done; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(done);
    EXPECT_TRUE(loadedWhenTold);
    EXPECT_TRUE(otherThread);
    EXPECT_NEAR(asset->duration().seconds(), 0.5, 0.05);
}
