#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/core/Geometry.h"
#include "platform/core/MediaTime.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace media {

enum class MediaType { Video, Audio };

// A piece of a track: media of one stream of a file, placed on the track's timeline.
struct TrackSegment {
    QString path;
    int streamIndex = -1;
    core::TimeRange source; // in the stream's own time
    core::TimeRange target; // on the track's timeline; as long as `source` (no speed change)
    bool operator==(const TrackSegment &) const = default;
};

// One track of an asset: its kind, facts and the segments that make it up. A file's track is
// one segment of its own stream; a composition's track is whatever was inserted into it.
// Read-only once loaded; compositions change theirs on the thread that builds them.
class AssetTrack {
public:
    static constexpr int32_t kInvalidTrackID = 0;

    // Facts of the media behind a track, as read from the file.
    struct Format {
        core::Size naturalSize; // video: coded picture size
        core::AffineTransform preferredTransform; // video: the display matrix
        float nominalFrameRate = 0; // video: frames per second
        QString codecName; // "h264", "aac", ...
        int sampleRate = 0; // audio
        int channelCount = 0; // audio
    };

    AssetTrack(int32_t trackID, MediaType type, Format format, std::vector<TrackSegment> segments);
    virtual ~AssetTrack() = default;

    int32_t trackID() const { return m_trackID; }
    MediaType mediaType() const { return m_type; }
    core::Size naturalSize() const { return m_format.naturalSize; }
    core::AffineTransform preferredTransform() const { return m_format.preferredTransform; }
    float nominalFrameRate() const { return m_format.nominalFrameRate; }
    const Format &format() const { return m_format; }
    // From zero (or the first segment) to the end of the last segment.
    core::TimeRange timeRange() const;
    const std::vector<TrackSegment> &segments() const { return m_segments; }

protected:
    int32_t m_trackID;
    MediaType m_type;
    Format m_format;
    std::vector<TrackSegment> m_segments;
};

} // namespace media
