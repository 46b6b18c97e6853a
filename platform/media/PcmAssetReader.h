#pragma once

#include "platform/media/AssetTrack.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace media {

class TrackDecoder;

// Reads one audio track (a file's or a composition's) as 16-bit signed little-endian
// interleaved PCM, in the order of the track's timeline, one buffer at a time: a caller never
// holds more of the sound than the buffer it is working on. The gaps of a composition's track
// read as silence, and so does the little a piece's media may fall short of its stated end;
// media that stops before that, cannot be read on, or gives no sound at all fails the read
// with the reason rather than passing for silence. One thread at a time.
class PcmAssetReader {
public:
    enum class Status { Unknown, Reading, Completed, Failed, Cancelled };

    // Reads `track` at `sampleRate` and `channelCount`; 0 keeps the track's own.
    explicit PcmAssetReader(
        std::shared_ptr<const AssetTrack> track, int sampleRate = 0, int channelCount = 0);
    ~PcmAssetReader();
    PcmAssetReader(const PcmAssetReader &) = delete;
    PcmAssetReader &operator=(const PcmAssetReader &) = delete;

    int sampleRate() const { return m_rate; }
    int channelCount() const { return m_channels; }
    // Bytes of one frame: one sample of every channel.
    int bytesPerFrame() const { return 2 * m_channels; }

    // False, with the status Failed, when the track cannot be read at all.
    bool startReading();
    // The next whole frames of the sound; empty once the track is read through (Completed),
    // after a failure (Failed) or after cancelReading (Cancelled).
    QByteArray copyNextSampleBuffer();
    void cancelReading();

    Status status() const { return m_status; }
    // Why reading failed; empty otherwise.
    QString error() const { return m_error; }

private:
    struct Converter;
    // Makes the piece under the cursor the one being read.
    bool startSegment(size_t index);
    // Decodes and converts more of the current piece into m_pending; false at its end.
    bool decodeMore();
    void fail(const QString &why);

    std::shared_ptr<const AssetTrack> m_track;
    std::vector<TrackSegment> m_segments;
    int m_rate = 0;
    int m_channels = 0;
    Status m_status = Status::Unknown;
    QString m_error;

    int64_t m_cursor = 0; // next frame to hand out, on the track's timeline
    size_t m_segment = SIZE_MAX;
    int64_t m_segmentFrames = 0; // frames the current piece has given so far
    bool m_segmentEnded = false;
    int64_t m_dropBefore = 0; // frames of the stream before this are not wanted
    std::unique_ptr<TrackDecoder> m_decoder;
    std::unique_ptr<Converter> m_converter;
    QByteArray m_pending; // converted frames not yet handed out
};

} // namespace media
