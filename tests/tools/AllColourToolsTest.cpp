/*
 * Checks the colour tools from tools/ColorTools through createColorTool and a StandInEditor. The
 * cases cover each tag's title and panel height, applying and undoing all nine tools, cancelling
 * each one, and previewing a newly shown still. The editor keeps a working ColorParam record and a
 * command history, which the cases read directly.
 */
#include "engine/ColorVideoParam.h"
#include "tests/tools/StandInEditor.h"
#include "tests/tools/ToolFixtures.h"
#include "tools/ColorTools.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourTools, EachTagOpensItsToolWithItsTitleAndPanel)
{
    struct Case {
        long long tag;
        const char *title;
        float barheight;
    };
    // Only Recolor has the taller 205 panel; the other eight tools use 110.
    const Case cases[] = {
        {0, "Color", 110},
        {1, "Recolor", 205},
        {2, "Curve", 110},
        {3, "HSB", 110},
        {4, "RGB", 110},
        {5, "Vignette", 110},
        {8, "Contrast", 110},
        {9, "Temperature", 110},
        {10, "Map Color", 110},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        const std::unique_ptr<VideoToolBase> tool = createColorTool(c.tag, nullptr);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->toolname(), QString::fromLatin1(c.title));
        EXPECT_FLOAT_EQ(tool->barheight(), c.barheight);
    }
    // Tags 6 and 7, the gap between the nine, and values past either end give no tool.
    for (long long other : {6LL, 7LL, 11LL, -1LL})
        EXPECT_EQ(createColorTool(other, nullptr), nullptr);
}

TEST(ColourTools, ApplyingAllNineThenUndoingAllLeavesNoFilters)
{
    StandInEditor editor(halfRedHalfBlue());
    ColorParam previous{};
    // Each apply adds one kColor command, and the record carries over from tool to tool.
    for (long long tag : {0LL, 1LL, 2LL, 3LL, 4LL, 5LL, 8LL, 9LL, 10LL}) {
        SCOPED_TRACE(tag);
        ASSERT_NE(editor.open(tag), nullptr);
        const std::shared_ptr<EditCmd> cmd = editor.apply();
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(cmd->cmdtype, EditCmd::kColor);
        previous = editor.record;
    }
    // Each command carries the whole record: the last one has the curves, the vignette and the
    // map that the earlier tools turned on.
    EXPECT_EQ(previous.bcolor, 2);
    EXPECT_EQ(previous.blevel, 1);
    EXPECT_EQ(previous.bvig, 1);
    EXPECT_EQ(previous.bmap, 1);
    EXPECT_FALSE(ColorVideoParam::createArrayWithParam(&previous).empty());

    // Nine undos, one per applied command, bring the record back to its default and leave no last
    // colour parameter, which gives an empty filter array.
    for (int i = 0; i < 9; ++i)
        editor.undo();
    EXPECT_EQ(editor.record, ColorParam{});
    EXPECT_EQ(editor.cmd()->lastColorParam(), nullptr);
    EXPECT_TRUE(ColorVideoParam::createArrayWithParam(editor.cmd()->lastColorParam()).empty());
}

TEST(ColourTools, CancelLeavesTheEditorsRecordAndHistoryAlone)
{
    StandInEditor editor(halfRedHalfBlue());
    // A non-default contrast set before opening shows that no tool resets or overwrites the record
    // when it is cancelled.
    editor.record.con = 0.4f;
    for (long long tag : {0LL, 1LL, 2LL, 3LL, 4LL, 5LL, 8LL, 9LL, 10LL}) {
        SCOPED_TRACE(tag);
        editor.open(tag);
        editor.cancel();
        EXPECT_FLOAT_EQ(editor.record.con, 0.4f);
        EXPECT_EQ(editor.record.bcolor, 0);
        EXPECT_TRUE(editor.cmd()->cmdlist.empty());
    }
}

TEST(ColourTools, ANewStillIsPreviewedWithTheWorkingRecord)
{
    StandInEditor editor(flatPicture(QColor(100, 100, 100)));
    editor.open(3);
    editor.nextShownFrame();
    editor.seekTo(flatPicture(QColor(200, 200, 200)));
    // After seeking to a 200 grey picture, the preview shows that new still, not the first 100
    // grey one; the tolerance of 3 allows for the open HSB tool at its starting values.
    EXPECT_NEAR(meanLevel(editor.nextShownFrame()), 200, 3);
}

} // namespace
