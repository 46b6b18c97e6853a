#include "platform/media/TrackDecoder.h"

namespace media {

std::unique_ptr<TrackDecoder> TrackDecoder::open(
    const QString &path, int streamIndex, QString *error)
{
    std::unique_ptr<TrackDecoder> decoder(new TrackDecoder());
    decoder->m_path = path;
    decoder->m_streamIndex = streamIndex;
    decoder->m_input = ffmpeg::openInput(path, error);
    if (!decoder->m_input)
        return nullptr;
    if (streamIndex < 0 || streamIndex >= static_cast<int>(decoder->m_input->nb_streams)) {
        *error = QStringLiteral("%1 has no stream %2").arg(path).arg(streamIndex);
        return nullptr;
    }
    // Only this stream's packets are wanted; the demuxer drops the others early.
    for (unsigned i = 0; i < decoder->m_input->nb_streams; ++i)
        decoder->m_input->streams[i]->discard
            = static_cast<int>(i) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    decoder->m_codec = ffmpeg::openDecoder(decoder->stream(), error);
    decoder->m_packet = ffmpeg::makePacket();
    if (!decoder->m_codec || !decoder->m_packet)
        return nullptr;
    return decoder;
}

bool TrackDecoder::seek(const core::MediaTime &sourceTime)
{
    const int64_t ts = ffmpeg::toStreamTime(sourceTime, stream()->time_base);
    const int rc = av_seek_frame(m_input.get(), m_streamIndex, ts, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) {
        qCWarning(lcMedia).noquote() << "seek failed in" << m_path << ffmpeg::errorText(rc);
        return false;
    }
    avcodec_flush_buffers(m_codec.get());
    m_inputEnded = false;
    m_decoderEnded = false;
    return true;
}

ffmpeg::FramePtr TrackDecoder::nextFrame()
{
    ffmpeg::FramePtr frame = ffmpeg::makeFrame();
    while (!m_decoderEnded) {
        int rc = avcodec_receive_frame(m_codec.get(), frame.get());
        if (rc == 0)
            return frame;
        if (rc == AVERROR_EOF) {
            m_decoderEnded = true;
            break;
        }
        if (rc != AVERROR(EAGAIN)) {
            qCWarning(lcMedia).noquote()
                << "decoding" << m_path << "failed:" << ffmpeg::errorText(rc);
            m_decoderEnded = true;
            break;
        }
        if (m_inputEnded) {
            avcodec_send_packet(m_codec.get(), nullptr);
            continue;
        }
        rc = av_read_frame(m_input.get(), m_packet.get());
        if (rc < 0) {
            if (rc != AVERROR_EOF)
                qCWarning(lcMedia).noquote()
                    << "reading" << m_path << "stopped:" << ffmpeg::errorText(rc);
            m_inputEnded = true;
            continue;
        }
        if (m_packet->stream_index == m_streamIndex) {
            rc = avcodec_send_packet(m_codec.get(), m_packet.get());
            if (rc < 0 && rc != AVERROR(EAGAIN))
                qCWarning(lcMedia).noquote()
                    << "skipped a damaged packet in" << m_path << ffmpeg::errorText(rc);
        }
        av_packet_unref(m_packet.get());
    }
    return nullptr;
}

core::MediaTime TrackDecoder::timeOf(const AVFrame *frame) const
{
    const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE
        ? frame->best_effort_timestamp
        : frame->pts;
    return ffmpeg::toMediaTime(pts, stream()->time_base);
}

} // namespace media
