#include "resources/generator/Generators.h"
#include "resources/generator/SampleScene.h"

#include <QDir>
#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdio>
#include <memory>

// The clip is encoded here rather than through the media layer's writer because a build tool
// must give the same bytes on every run: one encoder thread and FFmpeg's bit-exact mode.

namespace {

struct CodecContextFree {
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};
struct ScalerFree {
    void operator()(SwsContext *s) const { sws_freeContext(s); }
};
struct OutputFree {
    void operator()(AVFormatContext *f) const
    {
        if (f->pb)
            avio_closep(&f->pb);
        avformat_free_context(f);
    }
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;

bool check(int result, const char *what)
{
    if (result >= 0)
        return true;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, text, sizeof text);
    std::fprintf(stderr, "sample video: %s: %s\n", what, text);
    return false;
}

struct Stream {
    CodecContext codec;
    AVStream *stream = nullptr;
};

bool openStream(AVFormatContext *output, const AVCodec *encoder, Stream &s,
                void (*configure)(AVCodecContext *))
{
    if (!encoder) {
        std::fprintf(stderr, "sample video: encoder missing\n");
        return false;
    }
    s.codec.reset(avcodec_alloc_context3(encoder));
    s.stream = avformat_new_stream(output, nullptr);
    if (!s.codec || !s.stream)
        return false;
    configure(s.codec.get());
    s.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    s.stream->time_base = s.codec->time_base;
    return check(avcodec_open2(s.codec.get(), encoder, nullptr), "open encoder")
        && check(avcodec_parameters_from_context(s.stream->codecpar, s.codec.get()), "parameters");
}

void configureVideo(AVCodecContext *c)
{
    c->width = samplescene::kWidth;
    c->height = samplescene::kHeight;
    c->time_base = AVRational{1, samplescene::kFramesPerSecond};
    c->framerate = AVRational{samplescene::kFramesPerSecond, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = samplescene::kFramesPerSecond;
    c->color_range = AVCOL_RANGE_MPEG;
    c->colorspace = AVCOL_SPC_SMPTE170M;
    c->color_primaries = AVCOL_PRI_SMPTE170M;
    c->color_trc = AVCOL_TRC_SMPTE170M;
    c->thread_count = 1;
    av_opt_set(c->priv_data, "preset", "medium", 0);
    av_opt_set(c->priv_data, "crf", "20", 0);
}

void configureAudio(AVCodecContext *c)
{
    c->sample_fmt = AV_SAMPLE_FMT_FLTP;
    c->sample_rate = samplescene::kSampleRate;
    c->time_base = AVRational{1, samplescene::kSampleRate};
    c->bit_rate = 128000;
    av_channel_layout_default(&c->ch_layout, 2);
}

// Sends one frame (null drains) and writes every packet the encoder hands back.
bool encode(AVFormatContext *output, Stream &s, AVFrame *frame)
{
    if (!check(avcodec_send_frame(s.codec.get(), frame), "send frame"))
        return false;
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    for (;;) {
        const int result = avcodec_receive_packet(s.codec.get(), packet.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (!check(result, "receive packet"))
            return false;
        av_packet_rescale_ts(packet.get(), s.codec->time_base, s.stream->time_base);
        packet->stream_index = s.stream->index;
        if (!check(av_interleaved_write_frame(output, packet.get()), "write packet"))
            return false;
    }
}

bool writeVideoFrame(AVFormatContext *output, Stream &s, SwsContext *scaler, AVFrame *frame, int index)
{
    const QImage picture = samplescene::picture(index);
    if (!check(av_frame_make_writable(frame), "frame"))
        return false;
    const uint8_t *source[1] = {picture.constBits()};
    const int stride[1] = {static_cast<int>(picture.bytesPerLine())};
    sws_scale(scaler, source, stride, 0, picture.height(), frame->data, frame->linesize);
    frame->pts = index;
    return encode(output, s, frame);
}

// The last frame may be shorter, so the sound ends with the pictures.
bool writeAudioFrame(AVFormatContext *output, Stream &s, AVFrame *frame, long first, int count)
{
    if (!check(av_frame_make_writable(frame), "frame"))
        return false;
    frame->nb_samples = count;
    std::vector<float> left, right;
    samplescene::sound(first, frame->nb_samples, left, right);
    std::copy(left.begin(), left.end(), reinterpret_cast<float *>(frame->data[0]));
    std::copy(right.begin(), right.end(), reinterpret_cast<float *>(frame->data[1]));
    frame->pts = first;
    return encode(output, s, frame);
}

Frame makeFrame(void (*shape)(AVFrame *, const AVCodecContext *), const AVCodecContext *c)
{
    Frame frame(av_frame_alloc());
    if (!frame)
        return frame;
    shape(frame.get(), c);
    if (!check(av_frame_get_buffer(frame.get(), 0), "frame buffer"))
        frame.reset();
    return frame;
}

bool writeClip(const QByteArray &path)
{
    av_log_set_level(AV_LOG_ERROR); // the encoders' statistics are noise in a build log
    AVFormatContext *raw = nullptr;
    if (!check(avformat_alloc_output_context2(&raw, nullptr, "mp4", path.constData()), "output"))
        return false;
    std::unique_ptr<AVFormatContext, OutputFree> output(raw);
    output->flags |= AVFMT_FLAG_BITEXACT;

    Stream video, audio;
    if (!openStream(output.get(), avcodec_find_encoder_by_name("libx264"), video, configureVideo)
        || !openStream(output.get(), avcodec_find_encoder(AV_CODEC_ID_AAC), audio, configureAudio))
        return false;

    const Frame picture = makeFrame(
        [](AVFrame *f, const AVCodecContext *c) {
            f->format = c->pix_fmt, f->width = c->width, f->height = c->height;
        },
        video.codec.get());
    const Frame sound = makeFrame(
        [](AVFrame *f, const AVCodecContext *c) {
            f->format = c->sample_fmt, f->nb_samples = c->frame_size, f->sample_rate = c->sample_rate;
            av_channel_layout_copy(&f->ch_layout, &c->ch_layout);
        },
        audio.codec.get());
    const std::unique_ptr<SwsContext, ScalerFree> scaler(sws_getContext(
        samplescene::kWidth, samplescene::kHeight, AV_PIX_FMT_BGRA, samplescene::kWidth,
        samplescene::kHeight, AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT,
        nullptr, nullptr, nullptr));
    if (!picture || !sound || !scaler)
        return false;

    if (!check(avio_open(&output->pb, path.constData(), AVIO_FLAG_WRITE), "open file")
        || !check(avformat_write_header(output.get(), nullptr), "header"))
        return false;

    // Pictures and sound are written in time order so the file interleaves them.
    const long totalSamples = static_cast<long>(samplescene::kSampleRate) * samplescene::kSeconds;
    long nextSample = 0;
    for (int index = 0; index < samplescene::kFrameCount; ++index) {
        if (!writeVideoFrame(output.get(), video, scaler.get(), picture.get(), index))
            return false;
        const long due = static_cast<long>(index + 1) * samplescene::kSampleRate / samplescene::kFramesPerSecond;
        const int frameSize = audio.codec->frame_size;
        for (; nextSample < due && nextSample < totalSamples; nextSample += frameSize) {
            const int count = static_cast<int>(std::min<long>(frameSize, totalSamples - nextSample));
            if (!writeAudioFrame(output.get(), audio, sound.get(), nextSample, count))
                return false;
        }
    }
    return encode(output.get(), video, nullptr) && encode(output.get(), audio, nullptr)
        && check(av_write_trailer(output.get()), "trailer");
}

} // namespace

bool writeSampleVideo(const QString &folder)
{
    // Written beside its final name and moved into place only when complete, so an interrupted
    // build never leaves a half-written clip that looks finished.
    const QDir dir(folder);
    const QString finalPath = dir.filePath(QStringLiteral("sample.mp4"));
    const QString partPath = finalPath + QStringLiteral(".part");
    QFile::remove(partPath);
    if (!writeClip(QFile::encodeName(partPath))) {
        QFile::remove(partPath);
        std::fprintf(stderr, "cannot write %s\n", qPrintable(finalPath));
        return false;
    }
    QFile::remove(finalPath);
    if (!QFile::rename(partPath, finalPath)) {
        QFile::remove(partPath);
        std::fprintf(stderr, "cannot write %s\n", qPrintable(finalPath));
        return false;
    }
    return true;
}
