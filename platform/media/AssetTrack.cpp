/*
 * Holds a track's identity, format and segments, and works out the span its segments cover on the
 * track's timeline.
 */
#include "platform/media/AssetTrack.h"

namespace media {

AssetTrack::AssetTrack(
    int32_t trackID, MediaType type, Format format, std::vector<TrackSegment> segments)
    : m_trackID(trackID)
    , m_type(type)
    , m_format(std::move(format))
    , m_segments(std::move(segments))
{
}

core::TimeRange AssetTrack::timeRange() const
{
    // A track with no segments spans nothing: an empty range at zero.
    if (m_segments.empty())
        return {core::MediaTime::zero(), core::MediaTime::zero()};
    const core::MediaTime start
        = core::minTime(core::MediaTime::zero(), m_segments.front().target.start);
    return core::TimeRange::fromStartEnd(start, m_segments.back().target.end());
}

} // namespace media
