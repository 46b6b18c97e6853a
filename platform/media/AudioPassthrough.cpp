/*
 * Decides whether an asset's sound over a range can be copied as encoded AAC, then writes it into
 * an M4A file packet by packet. Both steps clip the audio track's segments to the range with
 * segmentsIn. possible() demands one gapless run of one stream, which lets write() open only the
 * first part's file and stream. write() seeks to each part, copies its packets with their times
 * moved so that the range starts at zero, and fails when the file ends early.
 */
#include "platform/media/AudioPassthrough.h"

#include "platform/media/FfmpegHandles.h"
#include "platform/media/TrackDecoder.h"

namespace media {

using core::MediaTime;
using core::TimeRange;

namespace {

// The parts of the track's segments inside `range`, in order.
std::vector<TrackSegment> segmentsIn(const AssetTrack &track, const TimeRange &range)
{
    std::vector<TrackSegment> parts;
    for (const TrackSegment &segment : track.segments()) {
        const TimeRange part = segment.target.intersection(range);
        if (part.duration.value <= 0)
            continue;
        TrackSegment clipped = segment;
        clipped.target = part;
        // The source moves by as much as the target was cut at its start and keeps the target's
        // length. For example, a segment with target [10,20) s and source from 100 s, clipped to
        // range [15,30), gives part [15,20) and source [105,110).
        clipped.source
            = {segment.source.start + (part.start - segment.target.start), part.duration};
        parts.push_back(clipped);
    }
    return parts;
}

} // namespace

bool AudioPassthrough::possible(const Asset &asset, const AudioMix *mix, const TimeRange &range)
{
    const auto audio = asset.tracksWithMediaType(MediaType::Audio);
    if (audio.size() != 1 || audio.front()->format().codecName != QLatin1String("aac"))
        return false;
    // Any mix parameters rule the copy out, even ones that keep the volume at 1, because copying
    // leaves the samples untouched.
    if (mix && !mix->inputParameters.empty())
        return false;
    const auto parts = segmentsIn(*audio.front(), range);
    if (parts.empty())
        return false;
    // One stream of one file, and no silence to fill anywhere in the range.
    MediaTime expected = range.start;
    // Each part must share the first part's file and stream and start where the previous one
    // ended; parts [0,12) and [13,30) fail on the gap.
    for (const TrackSegment &part : parts) {
        if (part.path != parts.front().path || part.streamIndex != parts.front().streamIndex
            || part.target.start != expected)
            return false;
        expected = part.target.end();
    }
    return expected == range.end();
}

bool AudioPassthrough::write(const QString &path, const Asset &asset, const TimeRange &range,
    bool fastStart, const std::atomic<bool> &cancelled, const std::function<void(float)> &progress,
    QString *error)
{
    ffmpeg::quietLibraryLog();
    // Expects possible() to have held for this asset and range, so there is one audio track and at
    // least one part.
    const auto parts = segmentsIn(*asset.tracksWithMediaType(MediaType::Audio).front(), range);
    ffmpeg::InputPtr input = ffmpeg::openInput(parts.front().path, error);
    if (!input)
        return false;
    const AVStream *in = input->streams[parts.front().streamIndex];
    // Other streams are marked for discard; the read loop still skips any of their packets that
    // come through.
    for (unsigned i = 0; i < input->nb_streams; ++i)
        input->streams[i]->discard
            = static_cast<int>(i) == in->index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

    auto fail = [error](const QString &what, int rc) {
        *error = rc ? QStringLiteral("%1: %2").arg(what, ffmpeg::errorText(rc)) : what;
        qCWarning(lcMedia).noquote() << *error;
        return false;
    };
    AVFormatContext *raw = nullptr;
    const QByteArray file = path.toUtf8();
    int rc = avformat_alloc_output_context2(&raw, nullptr, "ipod", file.constData());
    if (rc < 0)
        return fail(QStringLiteral("cannot make an M4A file"), rc);
    ffmpeg::OutputPtr output(raw);
    AVStream *out = avformat_new_stream(output.get(), nullptr);
    if (!out || (rc = avcodec_parameters_copy(out->codecpar, in->codecpar)) < 0)
        return fail(QStringLiteral("cannot set up the sound track"), rc < 0 ? rc : AVERROR(ENOMEM));
    // A zero tag lets the muxer choose its own codec tag instead of keeping the input container's.
    out->codecpar->codec_tag = 0;
    // Only a hint: the muxer may pick another time base when the header is written, which is why
    // packets are later rescaled to out->time_base.
    out->time_base = in->time_base;
    if ((rc = avio_open(&output->pb, file.constData(), AVIO_FLAG_WRITE)) < 0)
        return fail(QStringLiteral("cannot write %1").arg(path), rc);
    AVDictionary *options = nullptr;
    if (fastStart)
        av_dict_set(&options, "movflags", "+faststart", 0);
    rc = avformat_write_header(output.get(), &options);
    av_dict_free(&options);
    if (rc < 0)
        return fail(QStringLiteral("cannot start %1").arg(path), rc);

    ffmpeg::PacketPtr packet = ffmpeg::makePacket();
    const AVRational tb = in->time_base;
    int64_t nextPts = 0;
    for (const TrackSegment &part : parts) {
        const int64_t from = ffmpeg::toStreamTime(part.source.start, tb);
        const int64_t to = ffmpeg::toStreamTime(part.source.end(), tb);
        // Maps source time to output time with range.start at zero. A part whose target starts at
        // the range start gets shift = -from, so its first packet lands at 0.
        const int64_t shift = ffmpeg::toStreamTime(part.target.start - range.start, tb) - from;
        // Seeking backward lands on or before from, and the packets before from are skipped below.
        if ((rc = av_seek_frame(input.get(), in->index, from, AVSEEK_FLAG_BACKWARD)) < 0)
            return fail(QStringLiteral("cannot seek in %1").arg(part.path), rc);
        int64_t copiedEnd = from; // where the copied packets reach, in stream time
        while (!cancelled && (rc = av_read_frame(input.get(), packet.get())) >= 0) {
            const int64_t pts = packet->pts;
            if (packet->stream_index != in->index || pts == AV_NOPTS_VALUE || pts < from) {
                av_packet_unref(packet.get());
                continue;
            }
            if (pts >= to) {
                av_packet_unref(packet.get());
                break;
            }
            copiedEnd = std::max(copiedEnd, pts + packet->duration);
            // Packets keep their own lengths; times only move, and never backwards.
            packet->pts = packet->dts = std::max(pts + shift, nextPts);
            // At least one tick, so a packet with no duration still moves the next one later.
            nextPts = packet->pts + std::max<int64_t>(packet->duration, 1);
            packet->stream_index = out->index;
            av_packet_rescale_ts(packet.get(), tb, out->time_base);
            if ((rc = av_interleaved_write_frame(output.get(), packet.get())) < 0)
                return fail(QStringLiteral("writing the file failed"), rc);
            // Output time over the range's length, capped at 1. With time base 1/44100, nextPts
            // 441000 is 10 s, which is half of a 20 s range.
            progress(
                static_cast<float>(std::min(1.0, nextPts * av_q2d(tb) / range.duration.seconds())));
        }
        if (cancelled)
            return false;
        if (rc < 0 && rc != AVERROR_EOF)
            return fail(QStringLiteral("reading %1 failed").arg(part.path), rc);
        // The end of the file before the end of the part: a sample-table entry pointing past
        // the end of the file reads that way, and the copy would come out short.
        const int64_t tolerance = ffmpeg::toStreamTime(
            core::MediaTime::fromSeconds(TrackDecoder::kEndToleranceSeconds, 1000), tb);
        // rc 0 gives a message without library error text.
        if (rc == AVERROR_EOF && copiedEnd + tolerance < to)
            return fail(QStringLiteral("the sound of %1 stops at %2 s, before the end of the "
                                       "exported range")
                            .arg(part.path)
                            .arg(copiedEnd * av_q2d(tb), 0, 'f', 2),
                0);
    }
    if (cancelled)
        return false;
    if ((rc = av_write_trailer(output.get())) < 0)
        return fail(QStringLiteral("cannot complete the file"), rc);
    if ((rc = avio_closep(&output->pb)) < 0)
        return fail(QStringLiteral("cannot complete the file"), rc);
    return true;
}

} // namespace media
