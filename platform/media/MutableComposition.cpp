/*
 * Builds an asset in memory by copying time ranges of other assets' tracks into tracks it owns,
 * and hands those tracks out as plain asset tracks. insertTimeRange gives each source track its
 * own composition track of the same media type, adding one through addMutableTrack when none is
 * free. The segment work is left to MutableCompositionTrack, and removeTimeRange and duration
 * apply to every track or fold over all of them.
 */
#include "platform/media/MutableComposition.h"

#include <algorithm>

namespace media {

std::shared_ptr<MutableComposition> MutableComposition::create()
{
    return std::shared_ptr<MutableComposition>(new MutableComposition());
}

std::shared_ptr<MutableCompositionTrack> MutableComposition::addMutableTrack(
    MediaType type, int32_t trackID)
{
    auto taken = [this](int32_t id) {
        return std::any_of(
            m_tracks.begin(), m_tracks.end(), [id](const auto &t) { return t->trackID() == id; });
    };
    // A requested identifier that is invalid or already taken falls back to the lowest free one
    // counting from 1, so with tracks 1 and 2 present, asking for 2 gives 3.
    if (trackID <= AssetTrack::kInvalidTrackID || taken(trackID)) {
        trackID = 1;
        while (taken(trackID))
            ++trackID;
    }
    auto track = std::make_shared<MutableCompositionTrack>(trackID, type);
    m_tracks.push_back(track);
    return track;
}

bool MutableComposition::insertTimeRange(
    const core::TimeRange &range, const Asset &asset, const core::MediaTime &at, QString *error)
{
    if (asset.status() == Status::Failed) {
        if (error)
            *error = asset.errorString();
        return false;
    }
    bool inserted = false;
    // Each composition track takes at most one source track per call, so an asset with two audio
    // tracks fills two separate audio tracks.
    std::vector<std::shared_ptr<MutableCompositionTrack>> used;
    for (const auto &source : asset.tracks()) {
        std::shared_ptr<MutableCompositionTrack> target;
        for (const auto &track : m_tracks)
            if (track->mediaType() == source->mediaType()
                && std::find(used.begin(), used.end(), track) == used.end()) {
                target = track;
                break;
            }
        if (!target)
            target = addMutableTrack(source->mediaType());
        used.push_back(target);
        // The insert comes before the || so that every source track is tried, even after an
        // earlier one has succeeded.
        inserted = target->insertTimeRange(range, *source, at, error) || inserted;
    }
    // A failure on one source track reports no error once another track took media.
    if (inserted && error)
        error->clear();
    return inserted;
}

void MutableComposition::removeTimeRange(const core::TimeRange &range)
{
    for (const auto &track : m_tracks)
        track->removeTimeRange(range);
}

core::MediaTime MutableComposition::duration() const
{
    core::MediaTime end = core::MediaTime::zero();
    for (const auto &track : m_tracks)
        end = core::maxTime(end, track->timeRange().end());
    return end;
}

std::vector<std::shared_ptr<AssetTrack>> MutableComposition::tracks() const
{
    return {m_tracks.begin(), m_tracks.end()};
}

} // namespace media
