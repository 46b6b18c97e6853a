/*
 * Tests EditCmdHistory. cmdlist holds the applied commands and cmdhist holds those plus the redo
 * tail. undo and redo move one command between the two states and return it. A new non-null
 * command cuts the tail. lastCmdofType and lastColorParam only look at applied commands.
 * lastColorParam copies the newest colour record into a buffer that every history shares.
 */
#include "engine/EditCmdHistory.h"

#include "tests/engine/EditCommands.h"

#include <gtest/gtest.h>

namespace {

// Builds a colour command whose hue marks which record lastColorParam returns.
std::shared_ptr<EditCmd> colourCommand(float hue)
{
    auto cmd = editCommand(EditCmd::kColor);
    cmd->cp.hue = hue;
    return cmd;
}

TEST(EditCmdHistory, StartsEmptyAndIgnoresUndoAndRedo)
{
    EditCmdHistory history;
    // On an empty history undo and redo return null and change nothing.
    EXPECT_EQ(history.undo(), nullptr);
    EXPECT_EQ(history.redo(), nullptr);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_TRUE(history.cmdlist.empty());
    EXPECT_TRUE(history.cmdhist.empty());
    EXPECT_EQ(history.status, nullptr);
}

TEST(EditCmdHistory, RedoReturnsTheSameCommand)
{
    EditCmdHistory history;
    auto a = editCommand(EditCmd::kCrop);
    auto b = editCommand(EditCmd::kTransform);
    history.doCmd(a);
    history.doCmd(b);
    // After undo, b is still in cmdhist, which is what lets redo return the very same pointer.
    EXPECT_EQ(history.undo(), b);
    EXPECT_TRUE(history.canRedo());
    EXPECT_EQ(history.cmdlist, EditCmdHistory::CmdList({a}));
    EXPECT_EQ(history.cmdhist, EditCmdHistory::CmdList({a, b}));
    EXPECT_EQ(history.redo(), b);
    EXPECT_EQ(history.cmdlist, EditCmdHistory::CmdList({a, b}));
    EXPECT_EQ(history.redo(), nullptr);
    EXPECT_FALSE(history.canRedo());
    EXPECT_TRUE(history.canUndo());
}

TEST(EditCmdHistory, NewCommandDropsTheRedoTail)
{
    EditCmdHistory history;
    auto a = editCommand(EditCmd::kCrop);
    auto b = editCommand(EditCmd::kTransform);
    auto c = editCommand(EditCmd::kLogo);
    history.doCmd(a);
    history.doCmd(b);
    history.undo();
    // A new command after an undo replaces the undone tail: b is gone from both lists.
    history.doCmd(c);
    EXPECT_EQ(history.cmdlist, EditCmdHistory::CmdList({a, c}));
    EXPECT_EQ(history.cmdhist, EditCmdHistory::CmdList({a, c}));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.redo(), nullptr);
}

TEST(EditCmdHistory, NullCommandKeepsTheRedoTail)
{
    EditCmdHistory history;
    auto a = editCommand(EditCmd::kCrop);
    history.doCmd(a);
    history.undo();
    // A null command is ignored. It neither cuts the redo tail nor becomes undoable.
    history.doCmd(nullptr);
    EXPECT_TRUE(history.canRedo());
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.redo(), a);
}

TEST(EditCmdHistory, ClearEmptiesBothLists)
{
    EditCmdHistory history;
    history.doCmd(editCommand(EditCmd::kCrop));
    history.doCmd(editCommand(EditCmd::kCrop));
    history.undo();
    // clear empties both lists, the redo tail included.
    history.clear();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_TRUE(history.cmdhist.empty());
}

TEST(EditCmdHistory, LastCmdOfTypeMatchesAnyBitOfTheMask)
{
    EditCmdHistory history;
    auto crop = editCommand(EditCmd::kCrop);
    auto colour = editCommand(EditCmd::kColor);
    auto rotate = editCommand(EditCmd::kTransform);
    auto canvas = editCommand(EditCmd::kCanvas);
    for (const auto &cmd : {crop, colour, rotate, canvas})
        history.doCmd(cmd);
    // After this, cmdlist is crop, colour, rotate, with canvas only in the redo tail.
    history.undo(); // the canvas command is no longer applied

    struct Case {
        int mask;
        std::shared_ptr<EditCmd> expected;
    };
    // Matches by bitwise AND, newest applied command first. Crop|transform finds rotate because it
    // is newer than crop. Mask 0 matches nothing. -1 has every bit set, so it returns the newest
    // applied command. Canvas is not found because it was undone.
    const Case cases[] = {
        {EditCmd::kCrop | EditCmd::kTransform, rotate},
        {EditCmd::kCrop, crop},
        {EditCmd::kColor, colour},
        {EditCmd::kLogo, nullptr},
        {EditCmd::kCanvas, nullptr},
        {0, nullptr},
        {-1, rotate},
    };
    for (const Case &c : cases)
        EXPECT_EQ(history.lastCmdofType(c.mask), c.expected) << "mask " << c.mask;
}

TEST(EditCmdHistory, LastColorParamCopiesTheNewestColourRecordIntoOneSharedBuffer)
{
    EditCmdHistory history;
    auto older = colourCommand(0.25f);
    auto newer = colourCommand(0.5f);
    history.doCmd(older);
    history.doCmd(newer);
    history.doCmd(editCommand(EditCmd::kCrop));

    // The newest colour record is found even though a crop command came after it.
    ColorParam *first = history.lastColorParam();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, newer->cp);
    EXPECT_NE(first, &newer->cp) << "a copy, not the command's own record";

    // Another history hands out the same buffer, overwritten with its own record.
    EditCmdHistory other;
    // A different history returns the same pointer, and the buffer now holds that history's
    // record, so an earlier caller's view is overwritten.
    other.doCmd(older);
    ColorParam *second = other.lastColorParam();
    EXPECT_EQ(second, first);
    EXPECT_FLOAT_EQ(first->hue, 0.25f);

    // Writing into the buffer does not reach the command.
    first->hue = 0.9f;
    EXPECT_FLOAT_EQ(older->cp.hue, 0.25f);
}

TEST(EditCmdHistory, LastColorParamIsNullWithoutColourCommandAndKeepsTheBuffer)
{
    EditCmdHistory history;
    history.doCmd(colourCommand(0.75f));
    ColorParam *buffer = history.lastColorParam();
    ASSERT_NE(buffer, nullptr);

    // After clear there is no colour command and the call returns null, but the buffer keeps its
    // last contents and stays readable.
    history.clear();
    EXPECT_EQ(history.lastColorParam(), nullptr);
    EXPECT_FLOAT_EQ(buffer->hue, 0.75f);

    // Commands of other types never count as colour commands.
    history.doCmd(editCommand(EditCmd::kCrop));
    EXPECT_EQ(history.lastColorParam(), nullptr);
}

TEST(EditCmdHistory, LastColorParamFollowsUndoAndRedo)
{
    EditCmdHistory history;
    history.doCmd(colourCommand(0.1f));
    history.doCmd(colourCommand(0.2f));
    // Undoing the newer colour command makes the older record the one returned.
    history.undo();
    EXPECT_FLOAT_EQ(history.lastColorParam()->hue, 0.1f);
    history.redo();
    EXPECT_FLOAT_EQ(history.lastColorParam()->hue, 0.2f);
    history.undo();
    // With both colour commands undone, nothing applied is a colour command, so the result is
    // null.
    history.undo();
    EXPECT_EQ(history.lastColorParam(), nullptr);
}

} // namespace
