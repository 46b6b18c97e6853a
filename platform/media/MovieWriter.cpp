/*
 * Turns pictures and interleaved stereo samples into an H.264 and AAC movie through FFmpeg.
 * create() builds the output context, opens an encoder and a stream for each track asked for,
 * opens the file and writes the header, and returns the writer only if every step succeeds.
 * writeVideo() converts each picture into one reused encoder frame, and writeAudio() queues
 * samples until whole AAC frames can be encoded. Both go through encode(), which writes every
 * finished packet under the file lock the two tracks share. finish() drains both encoders, writes
 * the trailer and closes the file.
 */
#include "platform/media/MovieWriter.h"

#include "platform/media/FfmpegHandles.h"
#include "platform/media/MediaLimits.h"
#include "platform/video/FrameConverter.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <vector>

extern "C" {
#include <libavutil/opt.h>
}

namespace media {

namespace {

// What the encoder may hold of large pictures: with five threads and a four-frame look-ahead it
// encodes a 4K picture within a fifth of its defaults' time on eight cores, in half the memory.
constexpr int kLargePictureThreads = 5;
constexpr int kLargePictureLookahead = 4;

// The most threads an export's encoder starts, from REELHUE_ENCODER_THREADS; 0 (unset) leaves
// it to the encoder, which starts one and a half per core. Where many processes export at once
// (the tests run one per core), each starting that many costs more than it gains.
int encoderThreadLimit()
{
    // The value counts only when it parses as an integer above zero; unset, non-numeric, zero and
    // negative values all give 0.
    bool ok = false;
    const int limit = qEnvironmentVariableIntValue("REELHUE_ENCODER_THREADS", &ok);
    return ok && limit > 0 ? limit : 0;
}

} // namespace

// Everything one writer owns; its destructor releases the FFmpeg output, so each early return in
// create() cleans up simply by dropping the writer.
struct MovieWriter::Private {
    // Each frame is allocated once and reused for every picture or block of samples.
    ffmpeg::FramePtr videoFrame;
    ffmpeg::FramePtr audioFrame;
    // A packet for each encoder, and a lock for the file they are written to: the pictures and
    // the sound may be encoded on two threads at once.
    ffmpeg::PacketPtr videoPacket;
    ffmpeg::PacketPtr audioPacket;
    std::mutex fileMutex;
    // Owned here and freed in the destructor; its pb is the open file, null until avio_open
    // succeeds and null again after finish() closes it.
    AVFormatContext *output = nullptr;
    ffmpeg::CodecPtr videoCodec;
    ffmpeg::CodecPtr audioCodec;
    AVStream *videoStream = nullptr;
    AVStream *audioStream = nullptr;
    VideoSettings video;
    video::FrameConverter converter;
    int64_t videoPts = 0;
    int64_t audioPts = 0;
    std::vector<float> audioPending; // interleaved stereo, less than one encoder frame
    bool headerWritten = false;
    bool fastStart = false;

    // The file is closed here only if it is still open, that is when create() failed after opening
    // it or finish() never ran; avio_closep nulls pb, so a finished writer is not closed twice.
    ~Private()
    {
        if (output) {
            if (output->pb)
                avio_closep(&output->pb);
            avformat_free_context(output);
        }
    }

    // Always returns false, so callers can return its result directly; a code of 0 leaves out the
    // FFmpeg error text, and the message is logged whether or not `error` is given.
    bool fail(QString *error, const QString &what, int rc)
    {
        if (error)
            *error = rc ? QStringLiteral("%1: %2").arg(what, ffmpeg::errorText(rc)) : what;
        qCWarning(lcMedia).noquote() << (error ? *error : what);
        return false;
    }

    // Sends a frame (null to drain) and writes every packet the encoder gives back.
    bool encode(
        AVCodecContext *codec, AVStream *stream, AVPacket *packet, AVFrame *frame, QString *error)
    {
        // AVERROR_EOF means the encoder was already drained, so a repeated drain is let through
        // and only the receive loop runs.
        int rc = avcodec_send_frame(codec, frame);
        if (rc < 0 && rc != AVERROR_EOF)
            return fail(error, QStringLiteral("encoding failed"), rc);
        // Runs until the encoder wants more input (EAGAIN) or has handed out everything after a
        // drain (EOF).
        while (true) {
            rc = avcodec_receive_packet(codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
                return true;
            if (rc < 0)
                return fail(error, QStringLiteral("encoding failed"), rc);
            // Packets carry the encoder's time base, and the stream's time base may differ once
            // the muxer has written the header, so the stamps are converted before writing.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Only the write is locked: each track has its own encoder and packet, but both write
            // to the one output.
            std::lock_guard lock(fileMutex);
            rc = av_interleaved_write_frame(output, packet);
            if (rc < 0)
                return fail(error, QStringLiteral("writing the file failed"), rc);
        }
    }

    bool openVideo(const VideoSettings &settings, QString *error);
    bool openAudio(const AudioSettings &settings, QString *error);
    bool flushAudio(bool final, QString *error);
};

bool MovieWriter::Private::openVideo(const VideoSettings &settings, QString *error)
{
    video = settings;
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return fail(error, QStringLiteral("the H.264 encoder libx264 is missing"), 0);
    // Video is added before audio, so when both tracks are asked for, the pictures are stream 0
    // and the sound is stream 1.
    videoStream = avformat_new_stream(output, nullptr);
    videoCodec.reset(avcodec_alloc_context3(codec));
    if (!videoStream || !videoCodec)
        return fail(error, QStringLiteral("out of memory"), 0);
    AVCodecContext *c = videoCodec.get();
    c->width = settings.width;
    c->height = settings.height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // The frame duration is a 64-bit count of its timescale; the encoder takes an int ratio.
    AVRational frameDuration{0, 1};
    // Reduces value/timescale to an int fraction within INT_MAX: 1001/30000 stays 1001/30000, and
    // 2/60 becomes 1/30.
    av_reduce(&frameDuration.num, &frameDuration.den, settings.frameDuration.value,
        settings.frameDuration.timescale, INT_MAX);
    // A zero or negative duration gives a non-positive numerator and is refused before the encoder
    // sees it.
    if (frameDuration.num <= 0 || frameDuration.den <= 0)
        return fail(error,
            QStringLiteral("a frame duration of %1/%2 s cannot be encoded")
                .arg(settings.frameDuration.value)
                .arg(settings.frameDuration.timescale),
            0);
    // One tick of the time base is one frame, which is why writeVideo() advances pts by exactly 1.
    c->time_base = frameDuration;
    c->framerate = av_inv_q(c->time_base);
    c->sample_aspect_ratio = {1, 1};
    c->color_range = AVCOL_RANGE_MPEG;
    c->colorspace = AVCOL_SPC_SMPTE170M;
    c->color_primaries = AVCOL_PRI_SMPTE170M;
    c->color_trc = AVCOL_TRC_SMPTE170M;
    // Formats such as MP4 keep the codec setup in the header, so the encoder has to be told before
    // avcodec_open2 to put it in extradata.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The encoder holds a frame per thread and per frame of look-ahead; past full HD that is
    // most of an export's memory, so large pictures get fewer of both.
    const bool large = isLargePicture(settings.width, settings.height);
    // For example, 3840 x 2160 gets 5 threads with no environment limit and 2 with a limit of 2;
    // 1280 x 720 gets 3 with a limit of 3, and with no limit 0, the encoder's own choice.
    int threads = large ? kLargePictureThreads : 0;
    if (const int limit = encoderThreadLimit(); limit > 0)
        threads = threads > 0 ? std::min(threads, limit) : limit;
    c->thread_count = threads;
    int rc = 0;
    if (large && (rc = av_opt_set_int(c->priv_data, "rc-lookahead", kLargePictureLookahead, 0)) < 0)
        return fail(error, QStringLiteral("the H.264 encoder takes no look-ahead setting"), rc);
    // A preset or quality the encoder does not take would quietly encode with its defaults.
    rc = av_opt_set(c->priv_data, "preset", settings.preset.toLatin1().constData(), 0);
    if (rc < 0)
        return fail(
            error, QStringLiteral("the H.264 encoder has no preset %1").arg(settings.preset), rc);
    if ((rc = av_opt_set_double(c->priv_data, "crf", settings.crf, 0)) < 0)
        return fail(
            error, QStringLiteral("the H.264 encoder takes no quality %1").arg(settings.crf), rc);
    // Opening reads the private options set above, so they must be in place before this call.
    rc = avcodec_open2(c, codec, nullptr);
    if (rc < 0)
        return fail(error, QStringLiteral("cannot open the H.264 encoder"), rc);
    // Copied only after opening, so the stream gets the extradata the encoder produced when it
    // opened.
    if ((rc = avcodec_parameters_from_context(videoStream->codecpar, c)) < 0)
        return fail(error, QStringLiteral("cannot describe the video track"), rc);
    videoStream->time_base = c->time_base;
    videoStream->avg_frame_rate = c->framerate;
    if (!settings.transform.isIdentity()) {
        auto *matrix = reinterpret_cast<int32_t *>(
            av_stream_new_side_data(videoStream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
        // When the side data cannot be allocated, the track is written without a matrix.
        if (matrix) {
            const core::AffineTransform &t = settings.transform;
            // The matrix holds a, b, c, d, tx and ty as 16.16 fixed point and its corner as 2.30,
            // so 1 << 30 is 1.0; a quarter turn (a 0, b 1, c -1, d 0) gives 0, 65536, -65536, 0.
            auto fixed = [](double v) { return static_cast<int32_t>(std::lround(v * 65536.0)); };
            const int32_t values[9] = {fixed(t.a), fixed(t.b), 0, fixed(t.c), fixed(t.d), 0,
                fixed(t.tx), fixed(t.ty), 1 << 30};
            std::copy(values, values + 9, matrix);
        }
    }
    videoFrame = ffmpeg::makeFrame();
    videoFrame->format = c->pix_fmt;
    videoFrame->width = c->width;
    videoFrame->height = c->height;
    videoFrame->color_range = c->color_range;
    videoFrame->colorspace = c->colorspace;
    rc = av_frame_get_buffer(videoFrame.get(), 0);
    if (rc < 0)
        return fail(error, QStringLiteral("out of memory"), rc);
    return true;
}

bool MovieWriter::Private::openAudio(const AudioSettings &settings, QString *error)
{
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        return fail(error, QStringLiteral("the AAC encoder is missing"), 0);
    audioStream = avformat_new_stream(output, nullptr);
    audioCodec.reset(avcodec_alloc_context3(codec));
    if (!audioStream || !audioCodec)
        return fail(error, QStringLiteral("out of memory"), 0);
    AVCodecContext *c = audioCodec.get();
    // Planar float: the left and right channels sit in data[0] and data[1], which flushAudio()
    // fills from the interleaved queue.
    c->sample_fmt = AV_SAMPLE_FMT_FLTP;
    c->sample_rate = settings.sampleRate;
    c->bit_rate = settings.bitRate;
    c->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
    // With a time base of one sample, audioPts counts samples; after two frames of 1024 it stands
    // at 2048.
    c->time_base = {1, settings.sampleRate};
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = avcodec_open2(c, codec, nullptr);
    if (rc < 0)
        return fail(error, QStringLiteral("cannot open the AAC encoder"), rc);
    if ((rc = avcodec_parameters_from_context(audioStream->codecpar, c)) < 0)
        return fail(error, QStringLiteral("cannot describe the sound track"), rc);
    audioStream->time_base = c->time_base;
    audioFrame = ffmpeg::makeFrame();
    audioFrame->format = c->sample_fmt;
    audioFrame->sample_rate = c->sample_rate;
    av_channel_layout_copy(&audioFrame->ch_layout, &c->ch_layout);
    // frame_size is known only after avcodec_open2; the buffer is sized for a full encoder frame,
    // and a shorter last frame reuses it with a smaller nb_samples.
    audioFrame->nb_samples = c->frame_size;
    rc = av_frame_get_buffer(audioFrame.get(), 0);
    if (rc < 0)
        return fail(error, QStringLiteral("out of memory"), rc);
    return true;
}

// Encodes whole encoder frames from the pending samples; at the end also the last, short one.
bool MovieWriter::Private::flushAudio(bool final, QString *error)
{
    // Example: with a frame size of 1024 and 2500 stereo frames queued, a normal call encodes two
    // frames and keeps 452; a final call also encodes those 452 as one short frame.
    const int frameSize = audioCodec->frame_size;
    size_t offset = 0;
    while (true) {
        const int available = static_cast<int>((audioPending.size() - offset) / 2);
        if (available == 0 || (available < frameSize && !final))
            break;
        const int n = std::min(available, frameSize);
        // The encoder may still hold the previous frame's buffer, so a shared buffer is replaced
        // with a fresh one rather than overwritten.
        int rc = av_frame_make_writable(audioFrame.get());
        if (rc < 0)
            return fail(error, QStringLiteral("out of memory"), rc);
        auto *left = reinterpret_cast<float *>(audioFrame->data[0]);
        auto *right = reinterpret_cast<float *>(audioFrame->data[1]);
        for (int i = 0; i < n; ++i) {
            left[i] = audioPending[offset + 2 * i];
            right[i] = audioPending[offset + 2 * i + 1];
        }
        audioFrame->nb_samples = n;
        audioFrame->pts = audioPts;
        audioPts += n;
        offset += static_cast<size_t>(n) * 2;
        if (!encode(audioCodec.get(), audioStream, audioPacket.get(), audioFrame.get(), error))
            return false;
        // Restored to the full size, so a buffer that av_frame_make_writable allocates for the
        // next pass holds a whole encoder frame.
        audioFrame->nb_samples = frameSize;
    }
    // Encoded samples are removed in one erase after the loop, so the queue is shifted once per
    // call rather than once per frame.
    audioPending.erase(audioPending.begin(), audioPending.begin() + static_cast<long>(offset));
    return true;
}

MovieWriter::MovieWriter()
    : d(std::make_unique<Private>())
{
}

MovieWriter::~MovieWriter() = default;

std::unique_ptr<MovieWriter> MovieWriter::create(const QString &path, Container container,
    bool fastStart, const std::optional<VideoSettings> &video,
    const std::optional<AudioSettings> &audio, QString *error)
{
    ffmpeg::quietLibraryLog();
    std::unique_ptr<MovieWriter> writer(new MovieWriter());
    Private &p = *writer->d;
    // Any container other than QuickTime and M4A, that is Mpeg4, gets the "mp4" muxer.
    const char *format = container == Container::QuickTime
        ? "mov"
        : (container == Container::M4A ? "ipod" : "mp4");
    const QByteArray file = path.toUtf8();
    int rc = avformat_alloc_output_context2(&p.output, nullptr, format, file.constData());
    if (rc < 0 || !p.output) {
        p.fail(error, QStringLiteral("cannot make a %1 file").arg(QLatin1String(format)), rc);
        return nullptr;
    }
    // Either track may be left out; the writer then refuses writes of that kind with an error.
    if (video && !p.openVideo(*video, error))
        return nullptr;
    if (audio && !p.openAudio(*audio, error))
        return nullptr;
    p.videoPacket = ffmpeg::makePacket();
    p.audioPacket = ffmpeg::makePacket();
    // The file is opened only after both encoders are set up, so a missing encoder or a rejected
    // setting leaves no file behind.
    rc = avio_open(&p.output->pb, file.constData(), AVIO_FLAG_WRITE);
    if (rc < 0) {
        p.fail(error, QStringLiteral("cannot write %1").arg(path), rc);
        return nullptr;
    }
    AVDictionary *options = nullptr;
    // With faststart the muxer moves the index to the front when the trailer is written, which
    // takes a second pass over the file.
    if (fastStart)
        av_dict_set(&options, "movflags", "+faststart", 0);
    rc = avformat_write_header(p.output, &options);
    av_dict_free(&options);
    if (rc < 0) {
        p.fail(error, QStringLiteral("cannot start %1").arg(path), rc);
        return nullptr;
    }
    p.headerWritten = true;
    return writer;
}

bool MovieWriter::writeVideo(const video::PixelBuffer &buffer, QString *error)
{
    if (!d->videoCodec)
        return d->fail(error, QStringLiteral("the file has no video track"), 0);
    // With threads or look-ahead the encoder may still reference the last picture's buffer; this
    // swaps in a new buffer before the converter writes into it.
    int rc = av_frame_make_writable(d->videoFrame.get());
    if (rc < 0)
        return d->fail(error, QStringLiteral("out of memory"), rc);
    if (!d->converter.toEncoderFrame(
            buffer, d->videoFrame.get(), d->video.contentWidth, d->video.contentHeight))
        return d->fail(error, QStringLiteral("cannot convert a frame for the encoder"), 0);
    // One tick per picture: the fifth picture gets pts 4 and is shown four frame durations in.
    d->videoFrame->pts = d->videoPts++;
    return d->encode(
        d->videoCodec.get(), d->videoStream, d->videoPacket.get(), d->videoFrame.get(), error);
}

bool MovieWriter::writeAudio(const float *samples, int frames, QString *error)
{
    if (!d->audioCodec)
        return d->fail(error, QStringLiteral("the file has no audio track"), 0);
    // Two floats per frame, so 512 frames add 1024 values; flushAudio() then encodes only whole
    // encoder frames from the queue.
    d->audioPending.insert(
        d->audioPending.end(), samples, samples + static_cast<size_t>(frames) * 2);
    return d->flushAudio(false, error);
}

bool MovieWriter::finish(QString *error)
{
    // Sending null drains the video encoder of the pictures it still holds for look-ahead or
    // threads.
    if (d->videoCodec
        && !d->encode(d->videoCodec.get(), d->videoStream, d->videoPacket.get(), nullptr, error))
        return false;
    // The last short block of samples is encoded before the drain, since nothing may be sent to an
    // encoder after the null frame.
    if (d->audioCodec
        && (!d->flushAudio(true, error)
            || !d->encode(
                d->audioCodec.get(), d->audioStream, d->audioPacket.get(), nullptr, error)))
        return false;
    // The trailer comes only after both encoders are drained, because it writes the index of every
    // packet written so far.
    int rc = av_write_trailer(d->output);
    if (rc < 0)
        return d->fail(error, QStringLiteral("cannot complete the file"), rc);
    // avio_closep nulls pb, so the destructor does not close the file a second time.
    rc = avio_closep(&d->output->pb);
    if (rc < 0)
        return d->fail(error, QStringLiteral("cannot complete the file"), rc);
    return true;
}

} // namespace media
