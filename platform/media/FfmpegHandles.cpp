#include "platform/media/FfmpegHandles.h"

#include "platform/media/MediaLimits.h"

#include <mutex>

namespace media::ffmpeg {

QString errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

void quietLibraryLog()
{
    // FFmpeg's own chatter (encoder statistics, probing notes) stays out of the console; its
    // warnings and errors still show, and every failure is also logged here with its text.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_WARNING); });
}

InputPtr openInput(const QString &path, QString *error)
{
    quietLibraryLog();
    AVFormatContext *raw = nullptr;
    const QByteArray file = path.toUtf8();
    int rc = avformat_open_input(&raw, file.constData(), nullptr, nullptr);
    if (rc < 0) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, errorText(rc));
        qCWarning(lcMedia).noquote() << *error;
        return nullptr;
    }
    InputPtr input(raw);
    rc = avformat_find_stream_info(input.get(), nullptr);
    if (rc < 0) {
        *error = QStringLiteral("cannot read the streams of %1: %2").arg(path, errorText(rc));
        qCWarning(lcMedia).noquote() << *error;
        return nullptr;
    }
    return input;
}

CodecPtr openDecoder(const AVStream *stream, QString *error)
{
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        *error
            = QStringLiteral("no decoder for %1").arg(avcodec_get_name(stream->codecpar->codec_id));
        qCWarning(lcMedia).noquote() << *error;
        return nullptr;
    }
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context) {
        *error = QStringLiteral("out of memory");
        return nullptr;
    }
    int rc = avcodec_parameters_to_context(context.get(), stream->codecpar);
    if (rc >= 0) {
        context->pkt_timebase = stream->time_base;
        // Each decoding thread holds frames and a copy of the decoder's state of its own: large
        // pictures get two. A small picture gets one, since starting a thread per core and
        // copying the decoder for each costs more than the decoding they share, and a still or
        // a thumbnail opens a decoder each time.
        const int width = stream->codecpar->width;
        const int height = stream->codecpar->height;
        context->thread_count = isSmallPicture(width, height) ? 1
            : isLargePicture(width, height)                   ? 2
                                                              : 0;
        rc = avcodec_open2(context.get(), codec, nullptr);
    }
    if (rc < 0) {
        *error = QStringLiteral("cannot open the %1 decoder: %2").arg(codec->name, errorText(rc));
        qCWarning(lcMedia).noquote() << *error;
        return nullptr;
    }
    return context;
}

core::MediaTime toMediaTime(int64_t value, AVRational timeBase)
{
    if (value == AV_NOPTS_VALUE || timeBase.den <= 0)
        return core::MediaTime::invalid();
    // Time bases of media files are 1/N with N fitting a timescale; others are rescaled.
    if (timeBase.num == 1)
        return {value, timeBase.den};
    return {av_rescale_q(value, timeBase, AVRational{1, 90000}), 90000};
}

int64_t toStreamTime(const core::MediaTime &time, AVRational timeBase)
{
    return av_rescale_q_rnd(time.value, AVRational{1, time.timescale}, timeBase,
        static_cast<AVRounding>(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
}

} // namespace media::ffmpeg
