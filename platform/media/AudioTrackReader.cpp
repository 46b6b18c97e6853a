/*
 * Turns one audio track into a continuous run of stereo float samples at the output rate. read()
 * walks a cursor over the segments' targets, writing silence in gaps and, inside a segment, taking
 * samples from m_pending. decodeMore() refills m_pending by decoding and converting the next
 * frame. startSegment() opens or reuses the decoder and seeks, and m_dropBefore lets decodeMore()
 * discard samples the seek brought in before the wanted start.
 */
#include "platform/media/AudioTrackReader.h"

#include "platform/media/TrackDecoder.h"

#include <algorithm>
#include <cmath>

namespace media {

using core::MediaTime;

// The converter together with the input rate, format and layout it was built for, so a frame that
// differs in any of them gets a new one.
struct AudioTrackReader::Resampler {
    ffmpeg::ResamplerPtr context;
    int inRate = 0;
    int inFormat = -1;
    AVChannelLayout inLayout{};
    ~Resampler() { av_channel_layout_uninit(&inLayout); }
};

namespace {

int64_t toSamples(const MediaTime &t, int rate)
{
    return static_cast<int64_t>(std::llround(t.seconds() * rate));
}

} // namespace

AudioTrackReader::AudioTrackReader(const AssetTrack &track, int sampleRate, const MediaTime &start)
    : m_segments(track.segments())
    , m_rate(sampleRate)
    , m_cursor(toSamples(start, sampleRate))
{
}

AudioTrackReader::~AudioTrackReader() = default;

bool AudioTrackReader::startSegment(size_t index, int64_t offset)
{
    const TrackSegment &segment = m_segments[index];
    m_segment = index;
    m_pending.clear();
    m_pendingRead = 0;
    m_segmentEnded = false;
    // The decoder is kept when the new segment reads the same file and stream. A new decoder also
    // drops the converter, whose buffered samples belong to the old stream.
    if (!m_decoder || m_decoder->path() != segment.path
        || m_decoder->streamIndex() != segment.streamIndex) {
        m_decoder = TrackDecoder::open(segment.path, segment.streamIndex, &m_error);
        m_resampler.reset();
    }
    if (!m_decoder) {
        // With no decoder the segment is marked ended, so read() fills it with silence.
        m_segmentEnded = true;
        return false;
    }
    const MediaTime from = segment.source.start + MediaTime{offset, m_rate};
    // The first wanted sample, counted in stream samples; the seek may land earlier.
    m_dropBefore = toSamples(from, m_rate);
    if (!m_decoder->seek(from)) {
        m_error = m_decoder->error();
        m_segmentEnded = true;
        return false;
    }
    return true;
}

bool AudioTrackReader::decodeMore()
{
    ffmpeg::FramePtr frame = m_decoder ? m_decoder->nextFrame() : nullptr;
    if (!frame) {
        // Samples were still wanted here: a decoder that failed leaves a hole, not silence.
        if (m_decoder && !m_decoder->error().isEmpty())
            m_error = m_decoder->error();
        return false;
    }
    if (!m_resampler || m_resampler->inRate != frame->sample_rate
        || m_resampler->inFormat != frame->format
        || av_channel_layout_compare(&m_resampler->inLayout, &frame->ch_layout) != 0) {
        auto resampler = std::make_unique<Resampler>();
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        SwrContext *raw = nullptr;
        int rc = swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_FLT, m_rate, &frame->ch_layout,
            static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
        resampler->context.reset(raw);
        if (rc >= 0)
            rc = swr_init(raw);
        if (rc < 0) {
            m_error = QStringLiteral("cannot convert the sound: %1").arg(ffmpeg::errorText(rc));
            qCWarning(lcMedia).noquote() << m_error;
            return false;
        }
        resampler->inRate = frame->sample_rate;
        resampler->inFormat = frame->format;
        av_channel_layout_copy(&resampler->inLayout, &frame->ch_layout);
        m_resampler = std::move(resampler);
    }
    // Where the first converted sample of this frame lies, in output samples of the stream.
    const MediaTime frameTime = m_decoder->timeOf(frame.get());
    // An upper bound on the samples this frame can yield, including what the converter still
    // holds.
    const int capacity = swr_get_out_samples(m_resampler->context.get(), frame->nb_samples);
    if (capacity < 0) {
        m_error = QStringLiteral("cannot convert the sound: %1").arg(ffmpeg::errorText(capacity));
        qCWarning(lcMedia).noquote() << m_error;
        return false;
    }
    std::vector<float> converted(static_cast<size_t>(capacity) * kChannels);
    uint8_t *out[1] = {reinterpret_cast<uint8_t *>(converted.data())};
    const int produced = swr_convert(m_resampler->context.get(), out, capacity,
        const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
    if (produced < 0) {
        m_error = QStringLiteral("cannot convert the sound: %1").arg(ffmpeg::errorText(produced));
        qCWarning(lcMedia).noquote() << m_error;
        return false;
    }
    // The converter may keep everything for now; that is not an error.
    if (produced == 0)
        return true;
    converted.resize(static_cast<size_t>(produced) * kChannels);
    int64_t skip = 0;
    if (frameTime.isValid()) {
        // Output lags input by the converter's delay, so the first produced sample lies that many
        // samples before the frame's time.
        const int64_t first
            = toSamples(frameTime, m_rate) - swr_get_delay(m_resampler->context.get(), m_rate);
        // Drops only samples before the wanted start: m_dropBefore 48000, first 47000 and 1024
        // produced give skip 1000, keeping 24.
        skip = std::clamp<int64_t>(m_dropBefore - first, 0, produced);
        // Once the wanted start was reached, every later sample counts.
        if (first + produced > m_dropBefore)
            m_dropBefore = INT64_MIN / 2;
    }
    // Consumed samples are removed before appending, so the buffer holds only what is still
    // unread.
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(m_pendingRead));
    m_pendingRead = 0;
    m_pending.insert(m_pending.end(), converted.begin() + skip * kChannels, converted.end());
    return true;
}

void AudioTrackReader::read(float *out, int frames)
{
    int written = 0;
    while (written < frames) {
        // The segment under the cursor, if any, and how far this run can go.
        size_t index = SIZE_MAX;
        // At most the rest of the request; the scan below shortens it to the segment's end or to
        // the next segment's start.
        int64_t runEnd = m_cursor + (frames - written);
        for (size_t i = 0; i < m_segments.size(); ++i) {
            const int64_t start = toSamples(m_segments[i].target.start, m_rate);
            const int64_t end = toSamples(m_segments[i].target.end(), m_rate);
            if (m_cursor >= start && m_cursor < end) {
                index = i;
                runEnd = std::min(runEnd, end);
                break;
            }
            // A segment starting later caps a gap run: cursor 1000, a segment from 2000 and 4096
            // frames wanted give 1000 frames of silence first.
            if (start > m_cursor)
                runEnd = std::min(runEnd, start);
        }
        const int run = static_cast<int>(runEnd - m_cursor);
        float *dst = out + static_cast<size_t>(written) * kChannels;
        if (index == SIZE_MAX) {
            std::fill(dst, dst + static_cast<size_t>(run) * kChannels, 0.0f);
        } else {
            // Entering a segment anywhere but its start seeks to the matching offset into its
            // source.
            if (index != m_segment)
                startSegment(index, m_cursor - toSamples(m_segments[index].target.start, m_rate));
            int done = 0;
            while (done < run) {
                const size_t available = (m_pending.size() - m_pendingRead) / kChannels;
                if (available == 0) {
                    // A segment that ran out of decoded sound ends in silence for the rest of its
                    // run, so the read does not stall.
                    if (m_segmentEnded || !decodeMore()) {
                        m_segmentEnded = true;
                        std::fill(dst + done * kChannels,
                            dst + static_cast<size_t>(run) * kChannels, 0.0f);
                        break;
                    }
                    continue;
                }
                const int take = static_cast<int>(std::min<size_t>(available, run - done));
                std::copy_n(m_pending.begin() + static_cast<long>(m_pendingRead), take * kChannels,
                    dst + static_cast<size_t>(done) * kChannels);
                m_pendingRead += static_cast<size_t>(take) * kChannels;
                done += take;
            }
        }
        // The cursor moves by the whole run even when it was silence, which keeps the track's
        // timing.
        m_cursor += run;
        written += run;
    }
}

} // namespace media
