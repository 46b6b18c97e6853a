/*
 * Opens an FFmpeg input for one media kind, picks its best stream of that kind and opens a decoder
 * for it. Each readNext then reads packets until one of that stream reaches the decoder, and
 * delivers every frame the decoder yields. Frames are held to real time against an anchor: the
 * first media time and the capture-clock time when it was seen. Pictures are converted into pooled
 * pixel buffers and stamped with their arrival; sound is resampled to interleaved stereo float and
 * stamped with its due time. m_interrupted stops reads, drains and waits, and also stops FFmpeg's
 * blocking calls through the interrupt callback.
 */
#include "platform/capture/CaptureSource.h"

#include "platform/capture/CaptureClock.h"
#include "platform/capture/Libavdevice.h"
#include "platform/media/AacSampleRate.h"
#include "platform/media/FfmpegHandles.h"
#include "platform/video/FrameConverter.h"
#include "platform/video/PixelBufferPool.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

extern "C" {
#include <libavutil/opt.h>
}

namespace capture {

namespace {

namespace ff = media::ffmpeg;

// FFmpeg polls this during blocking calls, and a nonzero return makes that call fail, so an open
// or read ends soon after interrupt() or an abandon.
int interruptCallback(void *opaque)
{
    return static_cast<const CaptureSource *>(opaque)->shouldStopWaiting() ? 1 : 0;
}

} // namespace

struct CaptureSource::Private {
    ff::InputPtr input;
    ff::CodecPtr decoder;
    int streamIndex = -1;
    ff::PacketPtr packet = ff::makePacket();
    ff::FramePtr frame = ff::makeFrame();
    video::FrameConverter converter;
    std::shared_ptr<video::PixelBufferPool> pool;
    ff::ResamplerPtr resampler;
    // The first media time seen and the capture-clock time it was seen at: later media is due
    // at the same distance from that moment.
    bool anchored = false;
    double anchorMedia = 0;
    double anchorClock = 0;
};

CaptureSource::CaptureSource(media::MediaType type)
    : m_type(type)
    , d(std::make_unique<Private>())
{
}

CaptureSource::~CaptureSource() = default;

bool CaptureSource::shouldStopWaiting() const
{
    // The abandon flag counts only while open() runs, because open() clears m_abandon before it
    // returns the source.
    return m_interrupted.load() || (m_abandon && m_abandon->load());
}

std::unique_ptr<CaptureSource> CaptureSource::open(const DeviceLocator &spec, media::MediaType type,
    QString *error, int *openError, const std::atomic<bool> *abandon)
{
    registerDevices();
    ff::quietLibraryLog();
    *openError = 0;
    // An unknown format name is reported with errno ENODEV, the same as a missing device.
    const AVInputFormat *format = av_find_input_format(spec.format.toLatin1().constData());
    if (!format) {
        *error = QStringLiteral("no input format named %1").arg(spec.format);
        *openError = ENODEV;
        return nullptr;
    }
    std::unique_ptr<CaptureSource> source(new CaptureSource(type));
    source->m_abandon = abandon;
    Private &p = *source->d;
    AVFormatContext *raw = avformat_alloc_context();
    if (!raw) {
        *error = QStringLiteral("out of memory");
        *openError = ENOMEM;
        return nullptr;
    }
    // The callback is set before avformat_open_input, so the open itself can be cut short. The
    // opaque pointer is the source, which owns the context.
    raw->interrupt_callback = {interruptCallback, source.get()};
    const QByteArray url = spec.url.toUtf8();
    int rc = avformat_open_input(&raw, url.constData(), format, nullptr);
    // On failure avformat_open_input frees the context itself, so raw is not kept. AVUNERROR turns
    // FFmpeg's negative code back into a positive errno.
    if (rc < 0) {
        *error
            = QStringLiteral("cannot open %1:%2: %3").arg(spec.format, spec.url, ff::errorText(rc));
        *openError = AVUNERROR(rc);
        return nullptr;
    }
    // From here p.input owns the context, so every later early return frees it along with the
    // source.
    p.input.reset(raw);
    rc = avformat_find_stream_info(raw, nullptr);
    if (rc < 0) {
        *error
            = QStringLiteral("cannot read %1:%2: %3").arg(spec.format, spec.url, ff::errorText(rc));
        return nullptr;
    }
    const AVMediaType wanted
        = type == media::MediaType::Video ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO;
    // Negative when the input has no stream of the wanted kind.
    p.streamIndex = av_find_best_stream(raw, wanted, -1, -1, nullptr, 0);
    if (p.streamIndex < 0) {
        *error = QStringLiteral("%1:%2 delivers no %3")
                     .arg(spec.format, spec.url,
                         type == media::MediaType::Video ? "pictures" : "sound");
        return nullptr;
    }
    const AVStream *stream = raw->streams[p.streamIndex];
    p.decoder = ff::openDecoder(stream, error);
    if (!p.decoder)
        return nullptr;
    if (type == media::MediaType::Video) {
        // avg_frame_rate is used when known, else r_frame_rate. Example: 30000/1001 gives
        // frameDuration 1001/30000, while 0/0 in both leaves the default of 1/30.
        const AVRational rate
            = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        source->m_videoFormat.width = p.decoder->width;
        source->m_videoFormat.height = p.decoder->height;
        if (rate.num > 0 && rate.den > 0)
            source->m_videoFormat.frameDuration = {rate.den, rate.num};
        p.pool = video::PixelBufferPool::create(p.decoder->width, p.decoder->height);
    } else {
        // Chooses the rate at which sound is handed on, starting from the decoder's rate.
        source->m_sampleRate = media::aacSampleRateFor(p.decoder->sample_rate);
    }
    // Once open, only interrupt() stops a read.
    source->m_abandon = nullptr;
    return source;
}

void CaptureSource::interrupt()
{
    // The flag is set under m_waitMutex, so a waitUntil that has just checked it cannot miss the
    // notify.
    std::lock_guard lock(m_waitMutex);
    m_interrupted = true;
    m_wake.notify_all();
}

void CaptureSource::resume()
{
    m_interrupted = false;
    // Media read after a pause is due from the moment reading resumes.
    d->anchored = false;
}

bool CaptureSource::waitUntil(double time)
{
    // Treats `time` as seconds since steady_clock's epoch when building the deadline.
    const auto due = std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(time)));
    std::unique_lock lock(m_waitMutex);
    // wait_until returns the predicate, which is true when interrupted, so this is true only when
    // the due time passed without an interrupt.
    return !m_wake.wait_until(lock, due, [this] { return m_interrupted.load(); });
}

bool CaptureSource::readNext(const VideoSink &video, const AudioSink &audio, QString *error)
{
    error->clear();
    while (!m_interrupted) {
        int rc = av_read_frame(d->input.get(), d->packet.get());
        // EAGAIN means no packet is ready yet; the loop tries again and checks m_interrupted on
        // each pass.
        if (rc == AVERROR(EAGAIN))
            continue;
        if (rc < 0) {
            // A read that failed because interrupt() aborted it leaves error empty, so the caller
            // treats it as a stop, not a failure.
            if (!m_interrupted)
                *error = rc == AVERROR_EOF
                    ? QStringLiteral("the device stopped delivering")
                    : QStringLiteral("reading the device failed: %1").arg(ff::errorText(rc));
            return false;
        }
        const bool ours = d->packet->stream_index == d->streamIndex;
        // Packets of other streams are never decoded. Every packet is unreferenced, so the same
        // packet object can be reused for the next read.
        rc = ours ? avcodec_send_packet(d->decoder.get(), d->packet.get()) : 0;
        av_packet_unref(d->packet.get());
        // EAGAIN from the decoder is not treated as a failure; deliver then receives the frames it
        // already holds.
        if (rc < 0 && rc != AVERROR(EAGAIN)) {
            *error
                = QStringLiteral("decoding the device's media failed: %1").arg(ff::errorText(rc));
            return false;
        }
        // Returns after one packet of its own stream; packets of other streams keep the loop
        // reading.
        if (ours)
            return deliver(video, audio, error);
    }
    return false;
}

bool CaptureSource::deliver(const VideoSink &video, const AudioSink &audio, QString *error)
{
    const AVStream *stream = d->input->streams[d->streamIndex];
    while (!m_interrupted) {
        int rc = avcodec_receive_frame(d->decoder.get(), d->frame.get());
        // EAGAIN means the decoder wants another packet, so this delivery ends successfully.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return true;
        if (rc < 0) {
            *error
                = QStringLiteral("decoding the device's media failed: %1").arg(ff::errorText(rc));
            return false;
        }
        AVFrame *frame = d->frame.get();
        const int64_t pts = frame->best_effort_timestamp;
        // A frame without a timestamp counts as media time 0. Example: pts 3003 with time base
        // 1/90000 is about 0.0334 s.
        const double mediaTime = pts == AV_NOPTS_VALUE ? 0 : pts * av_q2d(stream->time_base);
        if (!d->anchored) {
            d->anchored = true;
            d->anchorMedia = mediaTime;
            d->anchorClock = captureClock();
        }
        // Example: anchored at media 10.0 s and clock 500.0 s, a frame at media 10.5 s is due at
        // clock 500.5 s. If the clock has already passed that time, the frame goes out at once.
        const double due = d->anchorClock + (mediaTime - d->anchorMedia);
        // An interrupted wait drops the frame and returns false with error empty.
        if (due > captureClock() && !waitUntil(due)) {
            av_frame_unref(frame);
            return false;
        }
        if (m_type == media::MediaType::Video) {
            // A picture is timed by its arrival: a camera slower than the rate it states falls
            // ever further behind its own media times, which would date its pictures before
            // the recording that waits for them.
            const double arrival = captureClock();
            auto buffer = d->converter.toPixelBuffer(frame, d->pool.get());
            av_frame_unref(frame);
            if (!buffer) {
                *error = QStringLiteral("a captured picture could not be converted");
                return false;
            }
            video(VideoSample{arrival, std::move(buffer)});
            continue;
        }
        // Built on the first sound frame from that frame's layout, format and rate; later frames
        // reuse it as is.
        if (!d->resampler) {
            AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
            SwrContext *raw = nullptr;
            rc = swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_FLT, m_sampleRate,
                &frame->ch_layout, static_cast<AVSampleFormat>(frame->format), frame->sample_rate,
                0, nullptr);
            // Stored before the checks, so a context that fails swr_init is still freed.
            d->resampler.reset(raw);
            if (rc < 0 || swr_init(raw) < 0) {
                av_frame_unref(frame);
                *error = QStringLiteral("captured sound cannot be converted");
                return false;
            }
        }
        // Unlike pictures, sound is stamped with its due time.
        AudioSample sample{due, m_sampleRate, {}};
        // Gives an upper bound on the output frames for this input, counting samples buffered from
        // earlier calls; the buffer is doubled for two interleaved channels. Example: 1024 frames
        // at 48000 into 44100 gives about 941 or a few more.
        const int capacity = swr_get_out_samples(d->resampler.get(), frame->nb_samples);
        sample.samples.resize(static_cast<size_t>(std::max(capacity, 0)) * 2);
        auto *out = reinterpret_cast<uint8_t *>(sample.samples.data());
        const int converted = swr_convert(d->resampler.get(), &out, capacity,
            const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
        av_frame_unref(frame);
        if (converted < 0) {
            *error = QStringLiteral("captured sound cannot be converted");
            return false;
        }
        // Shrunk to the frames actually produced. A call that only fills the resampler's buffer
        // produces 0 frames, so nothing is delivered.
        sample.samples.resize(static_cast<size_t>(converted) * 2);
        if (converted > 0)
            audio(std::move(sample));
    }
    return false;
}

} // namespace capture
