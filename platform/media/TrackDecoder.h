#pragma once

#include "platform/media/FfmpegHandles.h"

namespace media {

// Decodes one stream of one file, in order, from a seek point. Used on one thread by the
// readers of the media layer (internal: this header names FFmpeg types).
class TrackDecoder {
public:
    // Null with `error` set when the file or its decoder cannot be opened.
    static std::unique_ptr<TrackDecoder> open(const QString &path, int streamIndex, QString *error);

    const QString &path() const { return m_path; }
    int streamIndex() const { return m_streamIndex; }
    const AVStream *stream() const { return m_input->streams[m_streamIndex]; }
    AVCodecContext *codec() const { return m_codec.get(); }

    // Goes to the key frame at or before `sourceTime`; the next frames decoded start there.
    bool seek(const core::MediaTime &sourceTime);
    // The next decoded frame, or null at the end of the stream. A damaged packet is skipped
    // and logged; data cut short simply ends the stream.
    ffmpeg::FramePtr nextFrame();
    // The frame's time in the stream's own time.
    core::MediaTime timeOf(const AVFrame *frame) const;

private:
    TrackDecoder() = default;

    QString m_path;
    int m_streamIndex = -1;
    ffmpeg::InputPtr m_input;
    ffmpeg::CodecPtr m_codec;
    ffmpeg::PacketPtr m_packet;
    bool m_inputEnded = false;
    bool m_decoderEnded = false;
};

} // namespace media
