#pragma once

#include "platform/media/FfmpegHandles.h"

namespace media {

// Decodes one stream of one file, in order, from a seek point. Used on one thread by the
// readers of the media layer (internal: this header names FFmpeg types).
class TrackDecoder {
public:
    // How far short of its stated end a stream's media may stop and still count as whole: the
    // last frame's length and rounding between a track's length and its samples' times.
    static constexpr double kEndToleranceSeconds = 0.25;

    // Null with `error` set when the file or its decoder cannot be opened.
    static std::unique_ptr<TrackDecoder> open(const QString &path, int streamIndex, QString *error);

    const QString &path() const { return m_path; }
    int streamIndex() const { return m_streamIndex; }
    const AVStream *stream() const { return m_input->streams[m_streamIndex]; }
    AVCodecContext *codec() const { return m_codec.get(); }

    // Goes to the key frame at or before `sourceTime`; the next frames decoded start there.
    // False (with error() set) when the file cannot seek there.
    bool seek(const core::MediaTime &sourceTime);
    // The next decoded frame, or null at the end of the stream or after a failure (error()).
    ffmpeg::FramePtr nextFrame();
    // The frame's time in the stream's own time.
    core::MediaTime timeOf(const AVFrame *frame) const;

    // Why decoding stopped before the end of the stream: a read or decode error, or media that
    // ends before the length the file states for the stream. Empty while all is well.
    const QString &error() const { return m_error; }
    // With an error, the stream time up to which the frames already given can be trusted (the
    // end of the last one); invalid when none was given since the last seek.
    core::MediaTime goodUntil() const { return m_decodedEnd; }

private:
    TrackDecoder() = default;
    void fail(const QString &error);
    // Notes where `frame` ends; at the end of the stream, checks that the media reached the
    // stream's stated end.
    void noteDecoded(const AVFrame *frame);
    void checkEndReached();

    QString m_path;
    int m_streamIndex = -1;
    ffmpeg::InputPtr m_input;
    ffmpeg::CodecPtr m_codec;
    ffmpeg::PacketPtr m_packet;
    bool m_inputEnded = false;
    bool m_decoderEnded = false;
    core::MediaTime m_statedEnd = core::MediaTime::invalid(); // in stream time; invalid: unknown
    core::MediaTime m_decodedEnd = core::MediaTime::invalid();
    QString m_error;
};

} // namespace media
