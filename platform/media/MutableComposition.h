#pragma once

#include "platform/media/Asset.h"
#include "platform/media/MutableCompositionTrack.h"

namespace media {

// An asset made in memory from pieces of other assets; it can go anywhere an asset can
// (players, exporters, image generators, other compositions). Plain data: built on one
// thread, read by others once handed on.
class MutableComposition final : public Asset {
public:
    static std::shared_ptr<MutableComposition> create();

    // A new empty track; `trackID` is used when free, otherwise the next free identifier.
    std::shared_ptr<MutableCompositionTrack> addMutableTrack(
        MediaType type, int32_t trackID = AssetTrack::kInvalidTrackID);
    std::vector<std::shared_ptr<MutableCompositionTrack>> mutableTracks() const { return m_tracks; }

    // Inserts `range` of every track of `asset` at `at`, into this composition's tracks of the
    // same kind (added as needed). False with `error` when nothing could be inserted.
    bool insertTimeRange(const core::TimeRange &range, const Asset &asset,
        const core::MediaTime &at, QString *error = nullptr);
    // Takes `range` out of every track.
    void removeTimeRange(const core::TimeRange &range);

    // The end of the longest track.
    core::MediaTime duration() const override;
    std::vector<std::shared_ptr<AssetTrack>> tracks() const override;

private:
    MutableComposition() = default;

    std::vector<std::shared_ptr<MutableCompositionTrack>> m_tracks;
};

} // namespace media
