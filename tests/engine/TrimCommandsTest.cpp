/*
 * Tests recordTrim and rebuildTrimmedAsset together with EditCmdHistory. A trim that succeeds adds
 * exactly one kTrim command holding its start, end and mode, and drops any redo tail. A trim that
 * fails gives a reason and leaves both the applied commands and the redo tail untouched.
 * Rebuilding from the original source replays the recorded trims and follows undo and redo.
 * videoPieces turns the first video track's segments into (target start, source start) pairs in
 * seconds, so results can be compared.
 */
#include "engine/TrimCommands.h"
#include "tests/ClipFixtures.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::pair<double, double>> videoPieces(const media::Asset &asset)
{
    // One pair per segment of the first video track; an asset with no video track gives an empty
    // list.
    std::vector<std::pair<double, double>> pieces; // (where on the result, where in the source)
    const auto videos = asset.tracksWithMediaType(media::MediaType::Video);
    if (!videos.empty())
        for (const auto &segment : videos.front()->segments())
            pieces.emplace_back(segment.target.start.seconds(), segment.source.start.seconds());
    return pieces;
}

// A kColor command, used to fill the history around trims; its hue is never checked.
std::shared_ptr<EditCmd> colourCommand()
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kColor;
    cmd->cp.hue = 0.5f;
    return cmd;
}

} // namespace

TEST(TrimCommands, ATrimRecordsOneCommandAndGivesTheTrimmedVideo)
{
    const auto source = media::Asset::fromFile(testsupport::barsWithTone());
    // The source is 10 s long: keeping 2 to 5 gives 3 s from source 2, cutting 2 to 5 gives 7 s
    // with source 5 at result second 2, and keeping 8 to 12 gives only the last 2 s.
    struct Case {
        const char *name;
        float start, end;
        // 0 keeps the range and 1 cuts it out.
        int mode;
        double seconds;
        std::vector<std::pair<double, double>> pieces;
    } cases[] = {
        {"keep 2 to 5", 2, 5, 0, 3, {{0, 2}}},
        {"cut 2 to 5: second 2 shows source second 5", 2, 5, 1, 7, {{0, 0}, {2, 5}}},
        {"keep past the end", 8, 12, 0, 2, {{0, 8}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditCmdHistory history;
        history.doCmd(colourCommand());
        // Undoing leaves the colour command as a redo tail, so afterwards cmdlist must hold only
        // the trim and canRedo must be false.
        history.undo(); // a redo tail the trim drops
        QString why;
        const auto trimmed = recordTrim(history, source, c.start, c.end, c.mode, &why);
        ASSERT_TRUE(trimmed) << why.toStdString();
        // Durations are checked within 0.05 s and segment starts within 0.002 s.
        EXPECT_NEAR(trimmed->duration().seconds(), c.seconds, 0.05);
        const auto pieces = videoPieces(*trimmed);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_NEAR(pieces[i].first, c.pieces[i].first, 0.002);
            EXPECT_NEAR(pieces[i].second, c.pieces[i].second, 0.002);
        }
        ASSERT_EQ(history.cmdlist.size(), 1u);
        const EditCmd &cmd = *history.cmdlist.front();
        EXPECT_EQ(cmd.cmdtype, EditCmd::kTrim);
        // Compared exactly, since the command stores the floats it was given.
        EXPECT_EQ(cmd.starttm, c.start);
        EXPECT_EQ(cmd.endtm, c.end);
        EXPECT_EQ(cmd.mode, c.mode);
        EXPECT_TRUE(history.canUndo());
        EXPECT_FALSE(history.canRedo());
    }
}

TEST(TrimCommands, ATrimThatCannotBeMadeLeavesTheHistoryAsItWas)
{
    struct Case {
        const char *name;
        std::shared_ptr<media::Asset> asset;
        float start, end;
        int mode;
    } cases[] = {
        {"keeping from past the end", media::Asset::fromFile(testsupport::barsWithTone()), 12, 15,
            0},
        {"a sound without pictures", media::Asset::fromFile(testsupport::toneOnly()), 0, 1, 0},
        {"an end before the start", media::Asset::fromFile(testsupport::barsWithTone()), 5, 2, 1},
        {"no asset", nullptr, 2, 5, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditCmdHistory history;
        // Two colour commands with the second undone leave one applied command and one redoable,
        // and both must survive a trim that fails.
        history.doCmd(colourCommand());
        history.doCmd(colourCommand());
        history.undo();
        const auto before = history.cmdlist;
        const auto redoable = history.cmdhist;
        QString why;
        EXPECT_FALSE(recordTrim(history, c.asset, c.start, c.end, c.mode, &why));
        // Every failure case must fill the reason.
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(history.cmdlist, before);
        EXPECT_EQ(history.cmdhist, redoable) << "the redo tail stays";
    }
}

TEST(TrimCommands, TrimsAccumulateAndUndoOrRedoRebuildTheVideoFromTheSource)
{
    const auto source = media::Asset::fromFile(testsupport::barsWithTone());
    EditCmdHistory history;
    // The first trim keeps source 2 to 8, giving 6 s.
    auto working = recordTrim(history, source, 2, 8, 0); // 6 s: source 2-8
    ASSERT_TRUE(working);
    history.doCmd(colourCommand());
    // The second trim works on the first's result, in its own time: cut 1-2 of it.
    working = recordTrim(history, working, 1, 2, 1);
    ASSERT_TRUE(working);
    EXPECT_NEAR(working->duration().seconds(), 5, 0.05);
    const auto twice = videoPieces(*working);

    // Rebuilding from the untrimmed source must give the same pieces as recording the trims one
    // after another.
    const auto rebuilt = rebuildTrimmedAsset(history, source);
    EXPECT_NEAR(rebuilt->duration().seconds(), 5, 0.05);
    EXPECT_EQ(videoPieces(*rebuilt), twice);

    history.undo(); // the second trim
    EXPECT_NEAR(rebuildTrimmedAsset(history, source)->duration().seconds(), 6, 0.05);
    // The colour command between the trims does not change the video.
    history.undo(); // the colour command: the video stays trimmed once
    EXPECT_NEAR(rebuildTrimmedAsset(history, source)->duration().seconds(), 6, 0.05);
    history.undo(); // the first trim: the source itself
    // With no trim applied, the rebuild returns the source pointer itself.
    EXPECT_EQ(rebuildTrimmedAsset(history, source), source);

    // Three redos reapply the first trim, the colour command and the second trim, in that order.
    history.redo();
    history.redo();
    history.redo();
    const auto redone = rebuildTrimmedAsset(history, source);
    EXPECT_NEAR(redone->duration().seconds(), 5, 0.05);
    EXPECT_EQ(videoPieces(*redone), twice);
}
