/*
 * Keeps each dub with the trims it was made over and rebuilds the working asset from them. The
 * history's trims replayed on the source give the pictures. Each dub, in the order made, replays
 * its own trims on the untouched source to find the source pictures it covered, and lays its sound
 * there. The gathered sound is then placed under the rebuilt pictures.
 */
#include "engine/FinishedDubs.h"

#include "engine/SoundPieces.h"
#include "engine/TrimCommands.h"
#include "engine/TrimHelpers.h"

namespace {

// A null entry counts as no trim.
bool isTrim(const std::shared_ptr<EditCmd> &cmd)
{
    return cmd && cmd->cmdtype == EditCmd::kTrim;
}

// `asset` with `trims` replayed on it in turn.
std::shared_ptr<media::Asset> trimmed(
    std::shared_ptr<media::Asset> asset, const std::vector<std::shared_ptr<EditCmd>> &trims)
{
    for (const auto &trim : trims) {
        // A trim that cannot be made of this asset (its range lies past a shorter result)
        // leaves it as it is, as the history's own replay does.
        if (auto result
            = composeTrimmedAsset(*asset, *asset, trim->mode, trim->starttm, trim->endtm))
            asset = result;
    }
    return asset;
}

std::shared_ptr<const media::AssetTrack> soundTrackOf(const QString &path)
{
    // A file without an audio track yields null here.
    const auto tracks = media::Asset::fromFile(path)->tracksWithMediaType(media::MediaType::Audio);
    return tracks.empty() ? nullptr : tracks.front();
}

} // namespace

void FinishedDubs::addDub(const EditCmdHistory &history, const QString &soundPath)
{
    Dub dub{soundPath, {}};
    // The dub keeps its own vector of the trims applied now, so a later undo or redo cannot change
    // which pictures it was made over.
    for (const auto &cmd : history.cmdlist) {
        if (isTrim(cmd))
            dub.over.push_back(cmd);
    }
    m_dubs.push_back(std::move(dub));
}

void FinishedDubs::clear()
{
    m_dubs.clear();
}

std::shared_ptr<media::Asset> FinishedDubs::rebuild(
    const EditCmdHistory &history, const std::shared_ptr<media::Asset> &orgasset) const
{
    const std::shared_ptr<media::Asset> video = rebuildTrimmedAsset(history, orgasset);
    // With no dubs, or no source to lay them on, the trimmed pictures keep whatever sound the
    // rebuild gave.
    if (m_dubs.empty() || !orgasset)
        return video;
    const auto own = orgasset->tracksWithMediaType(media::MediaType::Audio);
    SourceSound sound(*orgasset, own.empty() ? nullptr : own.front());
    for (const Dub &dub : m_dubs) {
        // The dub's own trims replayed on the untouched source give the pictures that showed while
        // it was recorded.
        const std::shared_ptr<media::Asset> dubbedVideo = trimmed(orgasset, dub.over);
        sound.lay(picturesOnSource(*dubbedVideo, *orgasset), soundTrackOf(dub.sound));
    }
    return soundUnderPictures(*video, sound.under(picturesOnSource(*video, *orgasset)));
}

std::shared_ptr<media::Asset> FinishedDubs::dubbed(
    const std::shared_ptr<media::Asset> &video, const QString &soundPath)
{
    const auto pictures = video->tracksWithMediaType(media::MediaType::Video);
    // Without a picture track the end is zero.
    const core::MediaTime end
        = pictures.empty() ? core::MediaTime::zero() : pictures.front()->timeRange().end();
    const SoundPiece whole{
        soundTrackOf(soundPath), core::MediaTime::zero(), core::MediaTime::zero(), end};
    return soundUnderPictures(*video, {whole});
}
