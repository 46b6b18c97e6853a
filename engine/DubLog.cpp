#include "engine/DubLog.h"

#include "engine/SoundUnderVideo.h"
#include "engine/TrimHelpers.h"
#include "engine/TrimRecording.h"

#include <algorithm>

namespace {

bool isTrim(const std::shared_ptr<EditCmd> &cmd)
{
    return cmd && cmd->cmdtype == EditCmd::kTrim;
}

std::shared_ptr<media::Asset> trimmed(
    const std::shared_ptr<media::Asset> &asset, const EditCmd &trim)
{
    // A trim that cannot be made of this asset (its range lies past a shorter result) leaves
    // it as it is, as the history's own replay does.
    auto result = composeTrimmedAsset(*asset, *asset, trim.mode, trim.starttm, trim.endtm);
    return result ? std::shared_ptr<media::Asset>(result) : asset;
}

} // namespace

bool DubLog::logged(const EditCmd *trim) const
{
    return std::any_of(m_steps.begin(), m_steps.end(),
        [trim](const Step &step) { return step.trim.get() == trim; });
}

void DubLog::addDub(const EditCmdHistory &history, const QString &soundPath)
{
    // Trims made since the last dub come before this one.
    for (const auto &cmd : history.cmdlist) {
        if (isTrim(cmd) && !logged(cmd.get()))
            m_steps.push_back(Step{cmd, {}});
    }
    m_steps.push_back(Step{nullptr, soundPath});
}

void DubLog::clear()
{
    m_steps.clear();
}

std::shared_ptr<media::Asset> DubLog::rebuild(
    const EditCmdHistory &history, const std::shared_ptr<media::Asset> &orgasset) const
{
    if (m_steps.empty())
        return rebuildTrimmedAsset(history, orgasset);
    if (!orgasset)
        return orgasset;
    const auto applied = [&history](const EditCmd *trim) {
        return std::any_of(history.cmdlist.begin(), history.cmdlist.end(),
            [trim](const std::shared_ptr<EditCmd> &cmd) { return cmd.get() == trim; });
    };
    std::shared_ptr<media::Asset> asset = orgasset;
    for (const Step &step : m_steps) {
        if (!step.trim)
            asset = dubbed(asset, step.sound);
        else if (applied(step.trim.get()))
            asset = trimmed(asset, *step.trim);
    }
    // Trims made after the last dub follow it.
    for (const auto &cmd : history.cmdlist) {
        if (isTrim(cmd) && !logged(cmd.get()))
            asset = trimmed(asset, *cmd);
    }
    return asset;
}

std::shared_ptr<media::Asset> DubLog::dubbed(
    const std::shared_ptr<media::Asset> &video, const QString &soundPath)
{
    return composeSoundUnderVideo({media::Asset::fromFile(soundPath)}, *video);
}
