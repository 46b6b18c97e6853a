#pragma once

#include "engine/ColorParam.h"
#include "engine/EditCmd.h"
#include "engine/EditStatus.h"
#include "platform/core/Geometry.h"

#include <memory>
#include <vector>

// The undo/redo history of applied edits: `cmdlist` holds the applied commands, oldest first,
// and `cmdhist` the list as it stood at the last `doCmd`, so undone commands can be redone.
// `cmdlist` stays a prefix of `cmdhist` as long as only the operations below change them.
// Main thread only.
class EditCmdHistory {
public:
    using CmdList = std::vector<std::shared_ptr<EditCmd>>;

    CmdList cmdlist;
    CmdList cmdhist;
    core::Rect prc; // the preview rectangle in points
    std::shared_ptr<EditStatus> status;

    // Records an applied command and drops the redo tail; a null command changes nothing.
    void doCmd(std::shared_ptr<EditCmd> cmd);
    // Removes and returns the newest applied command; null when there is none.
    std::shared_ptr<EditCmd> undo();
    // Re-applies the next undone command and returns that same object; null when none is left.
    std::shared_ptr<EditCmd> redo();
    bool canUndo() const;
    bool canRedo() const;
    void clear();

    // The newest applied command whose kind shares a bit with `mask`; null when none does.
    std::shared_ptr<EditCmd> lastCmdofType(int mask) const;
    // The record of the newest applied colour command, copied into one buffer shared by every
    // history; null when there is none. Each call overwrites the buffer, so callers copy it.
    ColorParam *lastColorParam() const;
};
