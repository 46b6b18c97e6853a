/*
 * Reads one stream of a media file through an FFmpeg demuxer and decoder. open builds the decoder,
 * nextFrame pulls that stream's packets and returns decoded frames one at a time, and seek
 * repositions both. Each decoded frame can extend the decoded end. When the decoder drains, that
 * end is checked against the end the container states, so media that stops early becomes an error.
 * fail stores the error and marks input and decoder ended, so nextFrame returns null until a
 * successful seek clears that state.
 */
#include "platform/media/TrackDecoder.h"

namespace media {

using core::MediaTime;

namespace {

// Where a stream says its media ends, in its own time; invalid when the file does not say or
// only guesses it from the bit rate.
MediaTime statedEndOf(const AVFormatContext *input, const AVStream *stream)
{
    // A duration estimated from the bit rate is only a guess, and comparing against it could flag
    // complete files as cut short.
    if (stream->duration == AV_NOPTS_VALUE || stream->duration <= 0
        || input->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        return MediaTime::invalid();
    // A missing start counts as zero. A start of 1000 and a duration of 90000 in a 1/90000 base
    // give an end of 91000/90000 s.
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    return ffmpeg::toMediaTime(start + stream->duration, stream->time_base);
}

} // namespace

std::unique_ptr<TrackDecoder> TrackDecoder::open(
    const QString &path, int streamIndex, QString *error)
{
    // On any failure below, the partly built decoder is dropped and null is returned.
    std::unique_ptr<TrackDecoder> decoder(new TrackDecoder());
    decoder->m_path = path;
    decoder->m_streamIndex = streamIndex;
    decoder->m_input = ffmpeg::openInput(path, error);
    if (!decoder->m_input)
        return nullptr;
    // The index is checked before streams[] is touched and before the discard loop uses it.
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
    decoder->m_statedEnd = statedEndOf(decoder->m_input.get(), decoder->stream());
    return decoder;
}

void TrackDecoder::fail(const QString &error)
{
    m_error = error;
    m_inputEnded = true;
    m_decoderEnded = true;
    qCWarning(lcMedia).noquote() << error;
}

bool TrackDecoder::seek(const MediaTime &sourceTime)
{
    const int64_t ts = ffmpeg::toStreamTime(sourceTime, stream()->time_base);
    // Seeking backward lands on a point at or before ts, so the next frames may start before
    // sourceTime.
    const int rc = av_seek_frame(m_input.get(), m_streamIndex, ts, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) {
        fail(QStringLiteral("cannot seek to %1 s in %2: %3")
                 .arg(sourceTime.seconds())
                 .arg(m_path, ffmpeg::errorText(rc)));
        // A failed seek also forgets the decoded end, and the decoder stays ended until a later
        // seek succeeds.
        m_decodedEnd = MediaTime::invalid();
        return false;
    }
    // Flushing drops frames decoded before the seek, and the cleared flags let nextFrame read
    // again.
    avcodec_flush_buffers(m_codec.get());
    m_inputEnded = false;
    m_decoderEnded = false;
    m_decodedEnd = MediaTime::invalid();
    m_error.clear();
    return true;
}

void TrackDecoder::noteDecoded(const AVFrame *frame)
{
    const MediaTime start = timeOf(frame);
    if (!start.isValid())
        return;
    MediaTime length = MediaTime::zero();
    // Audio length comes from samples over rate: 1024 samples at 44100 Hz last 1024/44100 s. Video
    // falls back to the packet duration in the stream's base. With neither, the frame counts as
    // zero length.
    if (frame->nb_samples > 0 && frame->sample_rate > 0)
        length = MediaTime{frame->nb_samples, frame->sample_rate};
    else if (frame->pkt_duration > 0)
        length = ffmpeg::toMediaTime(frame->pkt_duration, stream()->time_base);
    const MediaTime end = start + length;
    // Only the latest end seen is kept, so a frame ending earlier never lowers it.
    if (!m_decodedEnd.isValid() || m_decodedEnd < end)
        m_decodedEnd = end;
}

void TrackDecoder::checkEndReached()
{
    if (!m_statedEnd.isValid())
        return;
    const MediaTime tolerance = MediaTime::fromSeconds(kEndToleranceSeconds, 1000);
    // With a stated end of 10 s, a decoded end of 9.2 s passes only when the tolerance is at least
    // 0.8 s. When nothing was decoded at all, the check always fails.
    if (m_decodedEnd.isValid() && !(m_decodedEnd + tolerance < m_statedEnd))
        return;
    // A sample-table entry pointing past the end of the file reads as the end of the file.
    fail(m_decodedEnd.isValid()
            ? QStringLiteral("the media of %1 stops at %2 s, before its stated end at %3 s")
                  .arg(m_path)
                  .arg(m_decodedEnd.seconds(), 0, 'f', 2)
                  .arg(m_statedEnd.seconds(), 0, 'f', 2)
            : QStringLiteral("nothing could be decoded from %1").arg(m_path));
}

ffmpeg::FramePtr TrackDecoder::nextFrame()
{
    ffmpeg::FramePtr frame = ffmpeg::makeFrame();
    // Each turn first asks for a frame. EAGAIN means the decoder needs input, so the turn then
    // feeds one packet, or a null packet once the input has ended.
    while (!m_decoderEnded) {
        int rc = avcodec_receive_frame(m_codec.get(), frame.get());
        if (rc == 0) {
            noteDecoded(frame.get());
            return frame;
        }
        if (rc == AVERROR_EOF) {
            m_decoderEnded = true;
            checkEndReached();
            break;
        }
        if (rc != AVERROR(EAGAIN)) {
            fail(QStringLiteral("decoding %1 failed: %2").arg(m_path, ffmpeg::errorText(rc)));
            break;
        }
        if (m_inputEnded) {
            // A null packet puts the decoder into draining, after which receiving ends with end of
            // file. A repeated null send is ignored.
            avcodec_send_packet(m_codec.get(), nullptr);
            continue;
        }
        rc = av_read_frame(m_input.get(), m_packet.get());
        if (rc == AVERROR_EOF) {
            m_inputEnded = true;
            continue;
        }
        if (rc < 0) {
            fail(QStringLiteral("reading %1 failed: %2").arg(m_path, ffmpeg::errorText(rc)));
            break;
        }
        // Packets of other streams are only released.
        if (m_packet->stream_index == m_streamIndex) {
            rc = avcodec_send_packet(m_codec.get(), m_packet.get());
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                av_packet_unref(m_packet.get());
                fail(QStringLiteral("decoding %1 failed: %2").arg(m_path, ffmpeg::errorText(rc)));
                break;
            }
        }
        // Releasing the packet's data lets m_packet be reused on the next read.
        av_packet_unref(m_packet.get());
    }
    // A null return covers both a clean end, where m_error stays empty, and a failure, where fail
    // has set it.
    return nullptr;
}

MediaTime TrackDecoder::timeOf(const AVFrame *frame) const
{
    // The decoder's best-effort timestamp is preferred, and the raw pts is used only when that is
    // missing.
    const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE
        ? frame->best_effort_timestamp
        : frame->pts;
    return ffmpeg::toMediaTime(pts, stream()->time_base);
}

} // namespace media
