#pragma once

#include "platform/media/AssetTrack.h"

#include <QString>
#include <memory>
#include <vector>

namespace media {

class TrackDecoder;

// The sound of one audio track (a file's or a composition's) as interleaved stereo float
// samples at a chosen rate, read in order from a start time; silence where the track has no
// media. One thread.
class AudioTrackReader {
public:
    AudioTrackReader(const AssetTrack &track, int sampleRate, const core::MediaTime &start);
    ~AudioTrackReader();
    AudioTrackReader(const AudioTrackReader &) = delete;
    AudioTrackReader &operator=(const AudioTrackReader &) = delete;

    static constexpr int kChannels = 2;
    // Writes the next `frames` stereo frames (2 x frames floats) to `out`. Where the track's
    // media cannot be read, decoded or converted, or stops before its stated end, silence is
    // written and error() says why.
    void read(float *out, int frames);
    QString error() const { return m_error; }

private:
    struct Resampler;
    // Makes `segment` the one being read, starting `offset` samples into it.
    bool startSegment(size_t segment, int64_t offset);
    // Decodes and converts more of the current segment into m_pending; false at its end.
    bool decodeMore();

    std::vector<TrackSegment> m_segments;
    int m_rate;
    int64_t m_cursor; // next sample to write, on the track's timeline
    size_t m_segment = SIZE_MAX;
    int64_t m_dropBefore = 0; // samples of the stream before this are not wanted, in rate units
    std::unique_ptr<TrackDecoder> m_decoder;
    std::unique_ptr<Resampler> m_resampler;
    std::vector<float> m_pending; // converted samples not yet written
    size_t m_pendingRead = 0;
    bool m_segmentEnded = false;
    QString m_error;
};

} // namespace media
