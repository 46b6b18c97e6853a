#pragma once

#include "platform/media/AssetTrack.h"

namespace media {

// A track of a composition: pieces of other tracks laid on a timeline. Inserting pushes the
// media at and after the insertion point later; removing pulls later media earlier. Build it
// on one thread; hand it to a player or exporter when done.
class MutableCompositionTrack final : public AssetTrack {
public:
    MutableCompositionTrack(int32_t trackID, MediaType type);

    // Inserts `range` of `track` (in that track's time) at `at`. The range is clipped to the
    // source track; false with `error` set when the times are invalid or nothing of the range
    // lies inside the source track, and the track stays as it was.
    bool insertTimeRange(const core::TimeRange &range, const AssetTrack &track,
        const core::MediaTime &at, QString *error = nullptr);
    // Takes out `range` of this track's timeline.
    void removeTimeRange(const core::TimeRange &range);
    // The transform a player applies to the track's pictures; identity until set.
    void setPreferredTransform(const core::AffineTransform &transform);

private:
    // Cuts the segment that straddles `time` into two at it.
    void splitAt(const core::MediaTime &time);
};

} // namespace media
