/*
 * The history keeps two lists. cmdlist holds the applied commands in order, and cmdhist holds
 * every command up to the latest doCmd. undo pops from cmdlist only, and redo re-appends cmdhist's
 * next entry.
 */
#include "engine/EditCmdHistory.h"

#include <algorithm>

void EditCmdHistory::doCmd(std::shared_ptr<EditCmd> cmd)
{
    if (!cmd)
        return;
    cmdlist.push_back(std::move(cmd));
    // This copy drops the redo tail: after undoing B in [A, B], doCmd(C) leaves [A, C] in both
    // lists.
    cmdhist = cmdlist;
}

std::shared_ptr<EditCmd> EditCmdHistory::undo()
{
    if (cmdlist.empty())
        return nullptr;
    std::shared_ptr<EditCmd> cmd = cmdlist.back();
    cmdlist.pop_back();
    return cmd;
}

std::shared_ptr<EditCmd> EditCmdHistory::redo()
{
    const size_t n = cmdlist.size();
    if (n >= cmdhist.size())
        return nullptr;
    // These methods keep cmdlist a prefix of cmdhist, so index n is the next command to reapply.
    cmdlist.push_back(cmdhist[n]);
    return cmdhist[n];
}

bool EditCmdHistory::canUndo() const
{
    return !cmdlist.empty();
}

bool EditCmdHistory::canRedo() const
{
    return cmdlist.size() < cmdhist.size();
}

void EditCmdHistory::clear()
{
    cmdlist.clear();
    cmdhist.clear();
}

std::shared_ptr<EditCmd> EditCmdHistory::lastCmdofType(int mask) const
{
    // Searches newest first; mask may combine kinds, e.g. kCrop | kTransform is 3.
    const auto found = std::find_if(cmdlist.rbegin(), cmdlist.rend(),
        [mask](const std::shared_ptr<EditCmd> &cmd) { return (cmd->cmdtype & mask) != 0; });
    return found == cmdlist.rend() ? nullptr : *found;
}

ColorParam *EditCmdHistory::lastColorParam() const
{
    // One buffer for the whole process: callers use or copy it before the next call.
    static ColorParam buffer;
    const std::shared_ptr<EditCmd> cmd = lastCmdofType(EditCmd::kColor);
    if (!cmd)
        return nullptr;
    buffer = cmd->cp;
    return &buffer;
}
