/*
 * Tests composeTrimmedAsset, composeTrimmedAudio, exportTrimmedAudio and EditCmdHistory::trimAsset
 * on generated clips. The cases cover keep and cut ranges, ranges that run past the end or that
 * are rejected outright, clips without sound or without pictures, and a rotated clip's transform.
 * They also cover the export's progress and result callbacks and the replay of several trims in
 * history order. firstTrack reads back what the cases compare, and trimCmd builds the commands the
 * history replays.
 */
#include "engine/TrimHelpers.h"
#include "engine/EditCmdHistory.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using media::MediaType;

namespace {

// Returns null when the asset has no track of that type, so a test can assert on the result.
std::shared_ptr<media::AssetTrack> firstTrack(const media::Asset &asset, MediaType type)
{
    const auto tracks = asset.tracksWithMediaType(type);
    return tracks.empty() ? nullptr : tracks.front();
}

// Builds a kTrim command from its start, end and mode, the fields the history's trimAsset replays.
std::shared_ptr<EditCmd> trimCmd(float start, float end, int mode)
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kTrim;
    cmd->starttm = start;
    cmd->endtm = end;
    cmd->mode = mode;
    return cmd;
}

} // namespace

TEST(TrimHelpers, KeepAndCutGiveTheRangesOfTheRule)
{
    auto clip = media::Asset::fromFile(testsupport::barsWithTone());
    // The clip is 10 s long: cutting 8 to 12 leaves 0 to 8 in one segment, cutting 12 to 15 leaves
    // all 10 s, and keeping 8 to 12 gives the last 2 s from source 8.
    struct Case {
        int mode;
        float start, end;
        double duration;
        // (target start, source start) of the video's segments, in seconds
        std::vector<std::pair<double, double>> video;
    } cases[] = {
        {0, 2, 5, 3, {{0, 2}}}, {1, 2, 5, 7, {{0, 0}, {2, 5}}}, {1, 8, 12, 8, {{0, 0}}},
        {1, 12, 15, 10, {{0, 0}}}, {0, 8, 12, 2, {{0, 8}}},
        {7, 2, 5, 7, {{0, 0}, {2, 5}}}, // any other mode cuts
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            testing::Message() << "mode " << c.mode << " [" << c.start << ", " << c.end << ")");
        auto composition = composeTrimmedAsset(*clip, *clip, c.mode, c.start, c.end);
        ASSERT_TRUE(composition);
        EXPECT_NEAR(composition->duration().seconds(), c.duration, 0.05);
        auto video = firstTrack(*composition, MediaType::Video);
        ASSERT_TRUE(video);
        ASSERT_EQ(video->segments().size(), c.video.size());
        for (size_t i = 0; i < c.video.size(); ++i) {
            EXPECT_NEAR(video->segments()[i].target.start.seconds(), c.video[i].first, 0.002);
            EXPECT_NEAR(video->segments()[i].source.start.seconds(), c.video[i].second, 0.002);
        }
        auto audio = firstTrack(*composition, MediaType::Audio);
        ASSERT_TRUE(audio);
        // The audio track must be trimmed to the same length as the video.
        EXPECT_NEAR(audio->timeRange().duration.seconds(), c.duration, 0.05);
    }
}

TEST(TrimHelpers, KeepingFromBeyondTheEndGivesNoVideo)
{
    auto clip = media::Asset::fromFile(testsupport::barsWithTone());
    QString why;
    // Keeping from 12 s, past the end, gives no composition, and the reason is filled.
    EXPECT_FALSE(composeTrimmedAsset(*clip, *clip, 0, 12, 15, &why));
    EXPECT_FALSE(why.isEmpty());
    // The audio for the same range is still an asset, but of zero duration with an empty audio
    // track.
    auto audio = composeTrimmedAudio(*clip, 0, 12, 15);
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->duration().seconds(), 0);
    EXPECT_TRUE(audio->tracksWithMediaType(MediaType::Audio).front()->segments().empty());
}

TEST(TrimHelpers, SilentAndRotatedClipsKeepWhatTheyHave)
{
    auto silent = media::Asset::fromFile(testsupport::barsWithoutAudio());
    auto trimmed = composeTrimmedAsset(*silent, *silent, 0, 2, 5);
    ASSERT_TRUE(trimmed);
    // Without sound the composition has no audio track and one video track, while
    // composeTrimmedAudio gives an asset with no tracks at all rather than null.
    EXPECT_TRUE(trimmed->tracksWithMediaType(MediaType::Audio).empty());
    EXPECT_EQ(trimmed->tracksWithMediaType(MediaType::Video).size(), 1u);
    EXPECT_TRUE(composeTrimmedAudio(*silent, 0, 2, 5)->tracks().empty());

    auto rotated = media::Asset::fromFile(testsupport::barsRotated());
    auto turned = composeTrimmedAsset(*rotated, *rotated, 1, 2, 5);
    // The rotated clip's preferred transform carries over to the trimmed video track.
    EXPECT_EQ(firstTrack(*turned, MediaType::Video)->preferredTransform(),
        (core::AffineTransform{0, 1, -1, 0, 120, 0}));

    auto sound = media::Asset::fromFile(testsupport::toneOnly());
    // A clip of sound alone has no video, so no composition is made.
    EXPECT_FALSE(composeTrimmedAsset(*sound, *sound, 1, 1, 2));
}

TEST(TrimHelpers, RangesThatAreNoTrimLeaveTheAssetAlone)
{
    auto clip = media::Asset::fromFile(testsupport::barsWithTone());
    struct Case {
        float start, end;
    } cases[] = {{5, 2}, {3, 3}, {-1, 4}, {2, -5}, {NAN, 4}, {1, NAN}};
    QTemporaryDir dir;
    for (const Case &c : cases) {
        for (int mode : {0, 1}) {
            QString why;
            EXPECT_FALSE(composeTrimmedAsset(*clip, *clip, mode, c.start, c.end, &why))
                << c.start << " " << c.end;
            // Every rejection's reason begins with "trim ignored".
            EXPECT_TRUE(why.startsWith("trim ignored")) << why.toStdString();
            EXPECT_FALSE(composeTrimmedAudio(*clip, mode, c.start, c.end));
            bool called = false;
            // A rejected range makes the export return -1; events then run for 20 ms to catch any
            // late call of the completion callback.
            EXPECT_EQ(exportTrimmedAudio(
                          clip, mode, dir.filePath("a.m4a"), {}, [&](bool) { called = true; },
                          c.start, c.end),
                -1);
            testsupport::runEventsFor(20);
            EXPECT_FALSE(called);
        }
    }
    EditCmdHistory history;
    history.doCmd(trimCmd(5, 2, 0));
    // A history whose only trim has a reversed range gives back the very same asset.
    EXPECT_EQ(history.trimAsset(clip), clip);
}

TEST(TrimHelpers, ExportedSoundReportsProgressAndSuccess)
{
    auto clip = media::Asset::fromFile(testsupport::barsWithTone());
    QTemporaryDir dir;
    const QString path = dir.filePath("trimmed.m4a");
    // A file already at the path, so the 3 s duration found at the end shows that the export
    // replaced it.
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();
    std::vector<float> progress;
    std::optional<bool> result;
    // 0 means the export started; the result arrives later through the callback, which is waited
    // for up to 60 s.
    ASSERT_EQ(exportTrimmedAudio(
                  clip, 0, path, [&](float p) { progress.push_back(p); },
                  [&](bool ok) { result = ok; }, 2, 5),
        0);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return result.has_value(); }, 60000));
    EXPECT_TRUE(*result);
    // Every progress value must lie in [0, 1]; it is not checked that any arrive.
    for (float p : progress) {
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
    }
    auto written = media::Asset::fromFile(path);
    // Keeping 2 to 5 gives 3 s of sound and no video track.
    EXPECT_NEAR(written->duration().seconds(), 3, 0.1);
    EXPECT_TRUE(written->tracksWithMediaType(MediaType::Video).empty());
}

TEST(TrimHelpers, AnExportWithoutSoundStillCompletesAndSaysItFailed)
{
    // Without sound the export still starts and returns 0, then reports false and leaves no file
    // at the path.
    auto silent = media::Asset::fromFile(testsupport::barsWithoutAudio());
    QTemporaryDir dir;
    const QString path = dir.filePath("nothing.m4a");
    std::optional<bool> result;
    ASSERT_EQ(exportTrimmedAudio(
                  silent, 1, path, {}, [&](bool ok) { result = ok; }, 2, 5),
        0);
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return result.has_value(); }, 60000));
    EXPECT_FALSE(*result);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(TrimHelpers, TheHistoryReplaysEveryTrimInTurn)
{
    auto clip = media::Asset::fromFile(testsupport::barsWithTone());
    EditCmdHistory history;
    // An empty history returns the same asset.
    EXPECT_EQ(history.trimAsset(clip), clip);
    history.doCmd(trimCmd(2, 8, 0)); // 6 s: source 2..8
    auto colour = std::make_shared<EditCmd>();
    colour->cmdtype = EditCmd::kColor;
    history.doCmd(colour);
    // The second trim applies to the first one's result even with the colour command recorded
    // between them.
    history.doCmd(trimCmd(1, 2, 1)); // 5 s: source 2..3 then 4..8
    auto trimmed = history.trimAsset(clip);
    ASSERT_NE(trimmed, clip);
    EXPECT_NEAR(trimmed->duration().seconds(), 5, 0.05);
    const auto &segments = firstTrack(*trimmed, MediaType::Video)->segments();
    ASSERT_EQ(segments.size(), 2u);
    // The second segment starts at result second 1 from source second 4, since the first segment
    // covers source 2 to 3.
    EXPECT_NEAR(segments[1].target.start.seconds(), 1, 0.002);
    EXPECT_NEAR(segments[1].source.start.seconds(), 4, 0.002);
}
