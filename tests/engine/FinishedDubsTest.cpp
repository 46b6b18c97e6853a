#include "engine/FinishedDubs.h"
#include "engine/TrimCommands.h"
#include "tests/ClipFixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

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

// One piece of the working video's sound: its file, where it lies on the video's timeline,
// where in the file it starts and how long it lasts, in seconds rounded to milliseconds.
struct Piece {
    QString path;
    double at, from, length;
    bool operator==(const Piece &) const = default;
};

void PrintTo(const Piece &piece, std::ostream *out)
{
    *out << "{" << piece.path.section('/', -1).toStdString() << " at " << piece.at << " from "
         << piece.from << " for " << piece.length << "}";
}

std::vector<Piece> soundPieces(const media::Asset &asset)
{
    const auto milliseconds
        = [](const core::MediaTime &t) { return std::round(t.seconds() * 1000) / 1000; };
    std::vector<Piece> pieces;
    const auto sounds = asset.tracksWithMediaType(media::MediaType::Audio);
    if (sounds.empty())
        return pieces;
    for (const media::TrackSegment &segment : sounds.front()->segments())
        pieces.push_back({segment.path, milliseconds(segment.target.start),
            milliseconds(segment.source.start), milliseconds(segment.target.duration)});
    return pieces;
}

double seconds(const std::shared_ptr<media::Asset> &asset)
{
    return asset->duration().seconds();
}

} // namespace

// A dub stays over the pictures it was recorded over when the trim made before it is undone;
// the rest of the longer video has its own sound again.
TEST(FinishedDubs, UndoingATrimMadeBeforeADubKeepsTheDubOverItsPictures)
{
    const auto source = media::Asset::fromFile(testsupport::barsWithTone());
    const QString dub = testsupport::toneOnly(); // 3 s of sound
    const QString own = source->path();
    struct Case {
        int trims; // of the two trims made before the dub, how many stay after the undos
        double seconds;
        std::vector<Piece> sound;
    } cases[] = {
        // Keep 2-5 s, then cut 1-2 s of the result: the dub lies over source 2-3 and 4-5.
        {2, 2, {{dub, 0, 0, 2}}},
        {1, 3, {{dub, 0, 0, 1}, {own, 1, 3, 1}, {dub, 2, 1, 1}}},
        {0, 10, {{own, 0, 0, 2}, {dub, 2, 0, 1}, {own, 3, 3, 1}, {dub, 4, 1, 1}, {own, 5, 5, 5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.trims << " trims");
        EditCmdHistory history;
        FinishedDubs dubs;
        const auto kept = recordTrim(history, source, 2, 5, 0);
        ASSERT_NE(kept, nullptr);
        ASSERT_NE(recordTrim(history, kept, 1, 2, 1), nullptr);
        dubs.addDub(history, dub);
        for (int undone = 0; undone < 2 - c.trims; ++undone)
            history.undo();
        const auto rebuilt = dubs.rebuild(history, source);
        EXPECT_NEAR(seconds(rebuilt), c.seconds, 0.05);
        EXPECT_EQ(soundPieces(*rebuilt), c.sound);
        // Redone, the dub is the whole sound of the trimmed video again.
        while (history.canRedo())
            history.redo();
        EXPECT_EQ(
            soundPieces(*dubs.rebuild(history, source)), (std::vector<Piece>{{dub, 0, 0, 2}}));
    }
}

TEST(FinishedDubs, ATrimAfterADubCutsTheDubbedSound)
{
    const auto source = media::Asset::fromFile(testsupport::barsWithTone());
    const QString dub = testsupport::toneOnly();
    EditCmdHistory history;
    FinishedDubs dubs;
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
