#pragma once

#include "platform/media/AssetTrack.h"
#include "platform/video/FrameConverter.h"
#include "platform/video/PixelBuffer.h"

#include <memory>

namespace media {

class TrackDecoder;

// The pictures of one video track (a file's or a composition's) as NV12 pixel buffers, by the
// track's own time: decodes its segments in order and seeks only when asked for an earlier
// time or a much later one, so a run of increasing times decodes each frame once. One thread.
class VideoTrackReader {
public:
    explicit VideoTrackReader(const AssetTrack &track);
    ~VideoTrackReader();
    VideoTrackReader(const VideoTrackReader &) = delete;
    VideoTrackReader &operator=(const VideoTrackReader &) = delete;

    // The picture showing at `time`: the newest frame at or before it within the segment
    // there, or the segment's first frame when none is earlier. Null in a gap or past the end
    // (error() empty), or when the media there cannot be read or decoded or stops before its
    // stated end (error() says why). `actualTime`, when given, receives the frame's own time
    // on the track's timeline.
    std::shared_ptr<video::PixelBuffer> frameAt(
        const core::MediaTime &time, core::MediaTime *actualTime = nullptr);
    // Why the last frameAt() gave no picture; empty when nothing went wrong.
    QString error() const { return m_error; }

private:
    struct Decoded;
    bool prepareSegment(size_t index, const core::MediaTime &sourceTime);

    std::vector<TrackSegment> m_segments;
    std::unique_ptr<TrackDecoder> m_decoder;
    size_t m_segment = SIZE_MAX;
    std::unique_ptr<Decoded> m_current;
    std::unique_ptr<Decoded> m_next;
    bool m_ended = false;
    video::FrameConverter m_converter;
    std::shared_ptr<video::PixelBufferPool> m_pool;
    QString m_error;
};

} // namespace media
