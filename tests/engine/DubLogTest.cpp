#include "engine/DubLog.h"
#include "engine/TrimRecording.h"
#include "tests/ClipFixtures.h"

#include <gtest/gtest.h>

namespace {

// Where the working video's sound comes from: the file of its first piece and where in that
// file the piece starts; empty without sound.
std::pair<QString, double> soundSource(const media::Asset &asset)
{
    const auto sounds = asset.tracksWithMediaType(media::MediaType::Audio);
    if (sounds.empty() || sounds.front()->segments().empty())
        return {};
    const media::TrackSegment &first = sounds.front()->segments().front();
    return {first.path, first.source.start.seconds()};
}

double seconds(const std::shared_ptr<media::Asset> &asset)
{
    return asset->duration().seconds();
}

} // namespace

TEST(DubLog, UndoingATrimMadeBeforeADubKeepsTheDubFromTheStart)
{
    const auto source = media::Asset::fromFile(testsupport::barsWithTone());
    const QString dub = testsupport::toneOnly(); // 3 s of sound
    EditCmdHistory history;
    DubLog dubs;
    const auto trimmed = recordTrim(history, source, 2, 5, 0);
    ASSERT_NE(trimmed, nullptr);
    dubs.addDub(history, dub);
    const auto dubbed = dubs.rebuild(history, source);
    EXPECT_NEAR(seconds(dubbed), 3, 0.05);
    EXPECT_EQ(soundSource(*dubbed), std::make_pair(dub, 0.0));

    history.undo();
    const auto undone = dubs.rebuild(history, source);
    EXPECT_NEAR(seconds(undone), 10, 0.05);
    EXPECT_EQ(soundSource(*undone), std::make_pair(dub, 0.0));

    history.redo();
    EXPECT_NEAR(seconds(dubs.rebuild(history, source)), 3, 0.05);
    EXPECT_EQ(soundSource(*dubs.rebuild(history, source)), std::make_pair(dub, 0.0));
}

TEST(DubLog, ATrimAfterADubCutsTheDubbedSound)
{
    const auto source = media::Asset::fromFile(testsupport::barsWithTone());
    const QString dub = testsupport::toneOnly();
    EditCmdHistory history;
    DubLog dubs;
    dubs.addDub(history, dub);
    const auto working = dubs.rebuild(history, source);
    ASSERT_EQ(soundSource(*working), std::make_pair(dub, 0.0));
    ASSERT_NE(recordTrim(history, working, 1, 4, 0), nullptr);

    const auto rebuilt = dubs.rebuild(history, source);
    EXPECT_NEAR(seconds(rebuilt), 3, 0.05);
    // The kept piece of the dub's sound starts at its second 1.
    EXPECT_EQ(soundSource(*rebuilt), std::make_pair(dub, 1.0));
    history.undo();
    EXPECT_NEAR(seconds(dubs.rebuild(history, source)), 10, 0.05);

    // A new source forgets its dubs: only the trims remain.
    dubs.clear();
    history.redo();
    EXPECT_EQ(soundSource(*dubs.rebuild(history, source)).first, source->path());
}
