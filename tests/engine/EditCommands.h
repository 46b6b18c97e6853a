#pragma once

#include "engine/EditCmd.h"

#include <memory>

// An edit command of `type` and `subtype` with every other field at its default.
inline std::shared_ptr<EditCmd> editCommand(int type, int subtype = 0)
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = type;
    cmd->subtype = subtype;
    return cmd;
}
