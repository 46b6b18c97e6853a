/*
 * Turns a track's segments into a stream of fixed-format PCM buffers by walking its timeline with
 * a frame cursor. copyNextSampleBuffer finds the segment or gap under the cursor. startSegment
 * opens or reuses a decoder and seeks to the matching source time. decodeMore decodes and
 * resamples to 16-bit interleaved output, trims the frames before the wanted start and adds the
 * rest to a pending buffer. Gaps and shortfalls are filled with zero bytes, and a failure sets the
 * status to Failed and empties the pending data.
 */
#include "platform/media/PcmAssetReader.h"

#include "platform/media/TrackDecoder.h"

#include <algorithm>
#include <cmath>

namespace media {

using core::MediaTime;

namespace {

// Frames handed out per buffer: small enough that no caller holds much of the sound.
constexpr int64_t kBufferFrames = 4096;
// The most channels the converter mixes.
constexpr int kMaxChannels = 64;

// Rounds to the nearest frame, so 1.5 s at 48000 Hz is frame 72000.
int64_t toFrames(const MediaTime &t, int rate)
{
    return static_cast<int64_t>(std::llround(t.seconds() * rate));
}

} // namespace

// Holds the resampler together with the input rate, format and layout it was built for, so
// decodeMore can tell when the input changes.
struct PcmAssetReader::Converter {
    ffmpeg::ResamplerPtr context;
    int inRate = 0;
    int inFormat = -1;
    AVChannelLayout inLayout{};
    ~Converter() { av_channel_layout_uninit(&inLayout); }
};

PcmAssetReader::PcmAssetReader(
    std::shared_ptr<const AssetTrack> track, int sampleRate, int channelCount)
    : m_track(std::move(track))
{
    if (!m_track)
        return;
    m_segments = m_track->segments();
    // The segments are sorted by target start because copyNextSampleBuffer stops at the first
    // segment that starts after the cursor.
    std::stable_sort(
        m_segments.begin(), m_segments.end(), [](const TrackSegment &x, const TrackSegment &y) {
            return x.target.start < y.target.start;
        });
    m_rate = sampleRate > 0 ? sampleRate : m_track->format().sampleRate;
    m_channels = channelCount > 0 ? channelCount : m_track->format().channelCount;
}

PcmAssetReader::~PcmAssetReader() = default;

void PcmAssetReader::fail(const QString &why)
{
    m_status = Status::Failed;
    m_error = why;
    m_pending.clear();
    qCWarning(lcMedia).noquote() << why;
}

bool PcmAssetReader::startReading()
{
    // Only the first call checks the track; later calls just report whether reading is under way.
    if (m_status != Status::Unknown)
        return m_status == Status::Reading;
    if (!m_track || m_track->mediaType() != MediaType::Audio) {
        fail(QStringLiteral("only a sound track can be read as samples"));
        return false;
    }
    if (m_rate <= 0 || m_channels <= 0 || m_channels > kMaxChannels) {
        fail(QStringLiteral("the sound has no usable sample rate or channel count"));
        return false;
    }
    m_status = Status::Reading;
    return true;
}

void PcmAssetReader::cancelReading()
{
    // A Completed or Failed status is kept, and the decoder is dropped in every case.
    if (m_status == Status::Reading || m_status == Status::Unknown)
        m_status = Status::Cancelled;
    m_pending.clear();
    m_decoder.reset();
}

bool PcmAssetReader::startSegment(size_t index)
{
    const TrackSegment &segment = m_segments[index];
    m_segment = index;
    m_pending.clear();
    m_segmentEnded = false;
    m_segmentFrames = 0;
    bool fresh = false;
    // The decoder is kept when the next segment reads the same stream of the same file. Opening a
    // new decoder also drops the converter.
    if (!m_decoder || m_decoder->path() != segment.path
        || m_decoder->streamIndex() != segment.streamIndex) {
        QString error;
        m_decoder = TrackDecoder::open(segment.path, segment.streamIndex, &error);
        m_converter.reset();
        if (!m_decoder) {
            fail(error);
            return false;
        }
        fresh = true;
    }
    // The cursor may lie inside the segment. With the segment starting at 2 s at 48000 Hz and the
    // cursor at frame 100800, the offset is 4800 frames, so reading starts 0.1 s into the
    // segment's source.
    const int64_t offset = m_cursor - toFrames(segment.target.start, m_rate);
    const MediaTime from = segment.source.start + MediaTime{offset, m_rate};
    m_dropBefore = toFrames(from, m_rate);
    // A stream that cannot seek can still be read from its start when it was just opened:
    // the frames before the wanted ones are dropped as they come.
    if (!m_decoder->seek(from) && !fresh) {
        fail(QStringLiteral("cannot go to %1 s in %2").arg(from.seconds()).arg(segment.path));
        return false;
    }
    return true;
}

bool PcmAssetReader::decodeMore()
{
    ffmpeg::FramePtr frame = m_decoder->nextFrame();
    if (!frame)
        return false;
    if (!m_converter || m_converter->inRate != frame->sample_rate
        || m_converter->inFormat != frame->format
        || av_channel_layout_compare(&m_converter->inLayout, &frame->ch_layout) != 0) {
        auto converter = std::make_unique<Converter>();
        AVChannelLayout in{};
        // Files that do not name their channels get the usual layout for their count.
        if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&in, frame->ch_layout.nb_channels);
        else
            av_channel_layout_copy(&in, &frame->ch_layout);
        AVChannelLayout out{};
        av_channel_layout_default(&out, m_channels);
        SwrContext *raw = nullptr;
        int rc = swr_alloc_set_opts2(&raw, &out, AV_SAMPLE_FMT_S16, m_rate, &in,
            static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        converter->context.reset(raw);
        if (rc >= 0)
            rc = swr_init(raw);
        if (rc < 0) {
            fail(QStringLiteral("cannot convert the sound: %1").arg(ffmpeg::errorText(rc)));
            return false;
        }
        converter->inRate = frame->sample_rate;
        converter->inFormat = frame->format;
        av_channel_layout_copy(&converter->inLayout, &frame->ch_layout);
        m_converter = std::move(converter);
    }
    SwrContext *context = m_converter->context.get();
    const MediaTime frameTime = m_decoder->timeOf(frame.get());
    // This is an upper bound on the output frames for this input, counting what the resampler
    // still holds.
    const int capacity = swr_get_out_samples(context, frame->nb_samples);
    if (capacity <= 0)
        return true;
    QByteArray converted(capacity * bytesPerFrame(), Qt::Uninitialized);
    uint8_t *out[1] = {reinterpret_cast<uint8_t *>(converted.data())};
    const int produced = swr_convert(context, out, capacity,
        const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
    if (produced <= 0)
        return true;
    int64_t skip = 0;
    if (frameTime.isValid()) {
        // The first output frame is earlier than the frame's time by what the resampler has
        // buffered. With m_dropBefore at 48000, first at 47000 and 1024 frames produced, 1000
        // frames are skipped and 24 kept. The reset value of half the minimum keeps m_dropBefore -
        // first from overflowing.
        const int64_t first = toFrames(frameTime, m_rate) - swr_get_delay(context, m_rate);
        skip = std::clamp<int64_t>(m_dropBefore - first, 0, produced);
        // Once the wanted start is reached, every later frame counts.
        if (first + produced > m_dropBefore)
            m_dropBefore = INT64_MIN / 2;
    }
    m_pending.append(converted.constData() + skip * bytesPerFrame(),
        static_cast<qsizetype>((produced - skip) * bytesPerFrame()));
    m_segmentFrames += produced - skip;
    return true;
}

QByteArray PcmAssetReader::copyNextSampleBuffer()
{
    if (m_status != Status::Reading)
        return {};
    // The piece under the cursor, or the gap before the next one, and how far this buffer goes.
    size_t index = SIZE_MAX;
    bool ahead = false;
    // A buffer holds at most kBufferFrames and never crosses a segment's end or the next segment's
    // start, so each buffer comes from one segment or from one gap.
    int64_t runEnd = m_cursor + kBufferFrames;
    for (size_t i = 0; i < m_segments.size(); ++i) {
        const int64_t start = toFrames(m_segments[i].target.start, m_rate);
        const int64_t end = toFrames(m_segments[i].target.end(), m_rate);
        if (m_cursor >= start && m_cursor < end) {
            index = i;
            runEnd = std::min(runEnd, end);
            break;
        }
        if (start > m_cursor) {
            ahead = true;
            runEnd = std::min(runEnd, start);
            break;
        }
    }
    // Past the last segment's end, the track has been read through.
    if (index == SIZE_MAX && !ahead) {
        m_status = Status::Completed;
        m_decoder.reset();
        return {};
    }
    const qsizetype wanted = static_cast<qsizetype>((runEnd - m_cursor) * bytesPerFrame());
    QByteArray buffer;
    if (index != SIZE_MAX) {
        // Switching segments clears the pending frames and seeks again; staying in the same
        // segment reuses what was decoded beyond the last buffer.
        if (index != m_segment && !startSegment(index))
            return {};
        while (m_pending.size() < wanted && !m_segmentEnded) {
            if (!decodeMore()) {
                m_segmentEnded = true;
                // A decoder that stops with no error text counts as the end of the segment, not as
                // a failure.
                if (m_status == Status::Reading && !m_decoder->error().isEmpty())
                    fail(m_decoder->error());
            }
            if (m_status != Status::Reading)
                return {};
        }
        // A segment that produced no frames at all fails rather than reading as silence.
        if (m_segmentEnded && m_segmentFrames == 0) {
            fail(QStringLiteral("no sound could be decoded from %1").arg(m_segments[index].path));
            return {};
        }
        buffer = m_pending.left(wanted);
        // Frames beyond this buffer stay pending for the next call.
        m_pending.remove(0, buffer.size());
    }
    // A gap, or the little a piece's media fell short of its stated end, is silence.
    buffer.append(QByteArray(wanted - buffer.size(), '\0'));
    // The cursor moves on by the whole run, even when part of it was padded.
    m_cursor = runEnd;
    return buffer;
}

} // namespace media
