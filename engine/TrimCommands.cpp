#include "engine/TrimCommands.h"

#include "engine/TrimHelpers.h"

std::shared_ptr<media::Asset> recordTrim(EditCmdHistory &history,
    const std::shared_ptr<media::Asset> &asset, float start, float end, int mode, QString *why)
{
    if (!asset) {
        if (why)
            *why = QStringLiteral("there is no video to trim");
        return nullptr;
    }
    // Trimmed first, so a trim that cannot be made leaves no command behind.
    std::shared_ptr<media::Asset> trimmed
        = composeTrimmedAsset(*asset, *asset, mode, start, end, why);
    if (!trimmed)
        return nullptr;
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kTrim;
    cmd->starttm = start;
    cmd->endtm = end;
    cmd->mode = mode;
    history.doCmd(cmd);
    return trimmed;
}

std::shared_ptr<media::Asset> rebuildTrimmedAsset(
    const EditCmdHistory &history, const std::shared_ptr<media::Asset> &orgasset)
{
    // Assets are never changed once made; the history hands them out read-only.
    return std::const_pointer_cast<media::Asset>(history.trimAsset(orgasset));
}
