#include "tests/ClipReading.h"

#include "platform/media/FfmpegHandles.h"

#include <QJsonArray>
#include <cmath>
#include <cstring>
#include <functional>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
}

namespace testsupport {

namespace {

using media::ffmpeg::CodecPtr;
using media::ffmpeg::FramePtr;
using media::ffmpeg::InputPtr;

struct GraphDeleter {
    void operator()(AVFilterGraph *graph) const { avfilter_graph_free(&graph); }
};
using GraphPtr = std::unique_ptr<AVFilterGraph, GraphDeleter>;

// The media layer's own opening of a file; the reading after it is the commands' alone.
InputPtr openMovie(const QString &path)
{
    QString error;
    return media::ffmpeg::openInput(path, &error);
}

const AVStream *firstVideoStream(const AVFormatContext &input)
{
    for (unsigned i = 0; i < input.nb_streams; ++i)
        if (input.streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            return input.streams[i];
    return nullptr;
}

const int32_t *displayMatrix(const AVStream &stream)
{
    return reinterpret_cast<const int32_t *>(
        av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
}

// The filters the ffmpeg command puts first to show a picture upright, from its display
// matrix: a quarter turn either way (flipped when the matrix mirrors), a half turn as its two
// flips, any other angle by rotation, and an upside-down mirror.
QString uprightFilters(const int32_t *matrix)
{
    if (!matrix)
        return {};
    double theta = -std::round(av_display_rotation_get(matrix));
    theta -= 360 * std::floor(theta / 360 + 0.9 / 360);
    if (std::fabs(theta - 90) < 1)
        return matrix[3] > 0 ? QStringLiteral("transpose=cclock_flip,")
                             : QStringLiteral("transpose=clock,");
    if (std::fabs(theta - 180) < 1)
        return QString(matrix[0] < 0 ? "hflip," : "") + QString(matrix[4] < 0 ? "vflip," : "");
    if (std::fabs(theta - 270) < 1)
        return matrix[3] < 0 ? QStringLiteral("transpose=clock_flip,")
                             : QStringLiteral("transpose=cclock,");
    if (std::fabs(theta) > 1)
        return QStringLiteral("rotate=%1*PI/180,").arg(theta, 0, 'f', 6);
    return matrix[4] < 0 ? QStringLiteral("vflip,") : QString();
}

// A movie's first video stream decoded, its frames passed through the ffmpeg command's own
// chain for `ffmpeg -i movie -vf filters -pix_fmt rgb24`: the upright filters, `filters`, then
// a conversion to RGB, with the command's bicubic scaling.
class PictureReader {
public:
    PictureReader(const QString &movie, QString filters)
        : m_filters(std::move(filters))
        , m_input(openMovie(movie))
    {
        m_stream = m_input ? firstVideoStream(*m_input) : nullptr;
        if (!m_stream)
            return;
        const AVCodec *codec = avcodec_find_decoder(m_stream->codecpar->codec_id);
        m_decoder.reset(avcodec_alloc_context3(codec));
        if (!codec || !m_decoder
            || avcodec_parameters_to_context(m_decoder.get(), m_stream->codecpar) < 0) {
            m_decoder.reset();
            return;
        }
        m_decoder->pkt_timebase = m_stream->time_base;
        if (avcodec_open2(m_decoder.get(), codec, nullptr) < 0)
            m_decoder.reset();
    }

    bool readable() const { return bool(m_decoder); }

    // A time counted from the file's start, as the command counts it, in the stream's time
    // base, which the frames' times are in.
    int64_t streamTime(double seconds) const
    {
        const int64_t start = m_input->start_time == AV_NOPTS_VALUE ? 0 : m_input->start_time;
        return av_rescale_q(
            start + std::llround(seconds * AV_TIME_BASE), AV_TIME_BASE_Q, m_stream->time_base);
    }

    // Hands each RGB frame, in the order shown, to `take` until it returns false; false when
    // the movie cannot be read or decoded.
    bool read(const std::function<bool(const AVFrame &)> &take)
    {
        if (!m_decoder)
            return false;
        media::ffmpeg::PacketPtr packet = media::ffmpeg::makePacket();
        FramePtr decoded = media::ffmpeg::makeFrame();
        bool more = true;
        bool ended = false;
        while (more) {
            int rc = 0;
            if (!ended) {
                rc = av_read_frame(m_input.get(), packet.get());
                if (rc == AVERROR_EOF) {
                    ended = true;
                    rc = avcodec_send_packet(m_decoder.get(), nullptr);
                } else if (rc < 0) {
                    return false;
                } else if (packet->stream_index != m_stream->index) {
                    av_packet_unref(packet.get());
                    continue;
                } else {
                    // A packet that does not decode is passed over, as the command does.
                    rc = avcodec_send_packet(m_decoder.get(), packet.get());
                    av_packet_unref(packet.get());
                    if (rc < 0 && rc != AVERROR(EAGAIN))
                        continue;
                }
            }
            while (more && (rc = avcodec_receive_frame(m_decoder.get(), decoded.get())) >= 0) {
                decoded->pts = decoded->best_effort_timestamp;
                more = filter(decoded.get(), take);
                av_frame_unref(decoded.get());
            }
            if (rc == AVERROR_EOF)
                return m_graph && (!more || filter(nullptr, take)) && !m_failed;
            // A decoder that wants more input once it has had all fails as well.
            if (rc < 0 && (rc != AVERROR(EAGAIN) || ended))
                return false;
        }
        return !m_failed;
    }

private:
    // The chain is made for the first frame, as the command makes it, from that frame's size
    // and format.
    bool makeGraph(const AVFrame &first)
    {
        m_graph.reset(avfilter_graph_alloc());
        m_graph->scale_sws_opts = av_strdup("flags=bicubic");
        // One thread: the tests run many processes at once already, and the filters' own
        // threads (which give the same pixels) are invisible to ThreadSanitizer's locks.
        m_graph->nb_threads = 1;
        const AVRational aspect
            = first.sample_aspect_ratio.num ? first.sample_aspect_ratio : AVRational{0, 1};
        const QByteArray source
            = QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=%4/%5:pixel_aspect=%6/%7")
                  .arg(first.width)
                  .arg(first.height)
                  .arg(first.format)
                  .arg(m_stream->time_base.num)
                  .arg(m_stream->time_base.den)
                  .arg(aspect.num)
                  .arg(aspect.den)
                  .toUtf8();
        if (avfilter_graph_create_filter(&m_source, avfilter_get_by_name("buffer"), "in",
                source.constData(), nullptr, m_graph.get())
                < 0
            || avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("buffersink"), "out",
                   nullptr, nullptr, m_graph.get())
                < 0)
            return false;
        const QByteArray chain
            = (uprightFilters(displayMatrix(*m_stream)) + m_filters + "format=pix_fmts=rgb24")
                  .toUtf8();
        AVFilterInOut *outputs = avfilter_inout_alloc();
        AVFilterInOut *inputs = avfilter_inout_alloc();
        outputs->name = av_strdup("in");
        outputs->filter_ctx = m_source;
        inputs->name = av_strdup("out");
        inputs->filter_ctx = m_sink;
        const int parsed = avfilter_graph_parse_ptr(
            m_graph.get(), chain.constData(), &inputs, &outputs, nullptr);
        avfilter_inout_free(&inputs);
        avfilter_inout_free(&outputs);
        return parsed >= 0 && avfilter_graph_config(m_graph.get(), nullptr) >= 0;
    }

    // Pushes one decoded frame (null at the end) through the chain and hands on what comes
    // out; false when `take` wants no more or the chain fails (m_failed).
    bool filter(AVFrame *frame, const std::function<bool(const AVFrame &)> &take)
    {
        if ((!m_graph && (!frame || !makeGraph(*frame)))
            || av_buffersrc_add_frame_flags(m_source, frame, AV_BUFFERSRC_FLAG_PUSH) < 0) {
            m_failed = true;
            return false;
        }
        FramePtr out = media::ffmpeg::makeFrame();
        while (av_buffersink_get_frame(m_sink, out.get()) >= 0) {
            const bool wanted = take(*out);
            av_frame_unref(out.get());
            if (!wanted)
                return false;
        }
        return true;
    }

    QString m_filters;
    InputPtr m_input;
    const AVStream *m_stream = nullptr;
    CodecPtr m_decoder;
    GraphPtr m_graph;
    AVFilterContext *m_source = nullptr;
    AVFilterContext *m_sink = nullptr;
    bool m_failed = false;
};

QImage imageOf(const AVFrame &frame)
{
    QImage image(frame.width, frame.height, QImage::Format_RGB888);
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(image.scanLine(y), frame.data[0] + qsizetype(y) * frame.linesize[0],
            size_t(frame.width) * 3);
    return image;
}

} // namespace

QImage firstFrame(const QString &movie, QSize size)
{
    return frameAt(movie, size, 0);
}

QImage frameAt(const QString &movie, QSize size, double seconds)
{
    PictureReader reader(movie, {});
    if (!reader.readable())
        return {};
    // The command's -ss after the input: the frames before `seconds` are dropped.
    const int64_t from = reader.streamTime(seconds);
    QImage found;
    reader.read([&](const AVFrame &frame) {
        if (frame.pts < from)
            return true;
        found = imageOf(frame);
        return false;
    });
    return found.size() == size ? found : QImage();
}

std::vector<QImage> everyFrame(const QString &movie, int width)
{
    PictureReader reader(movie, QStringLiteral("scale='min(iw,%1)':-2,").arg(width));
    std::vector<QImage> frames;
    if (!reader.read([&](const AVFrame &frame) {
            frames.push_back(imageOf(frame));
            return true;
        }))
        return {};
    return frames;
}

namespace {

// ffprobe's "%f" for a time, or nothing when unknown.
void putTime(QJsonObject &object, const char *key, int64_t value, AVRational timeBase)
{
    if (value != AV_NOPTS_VALUE)
        object[key] = QString::asprintf("%f", value * av_q2d(timeBase));
}

QJsonObject streamAccount(const AVStream &stream)
{
    const AVCodecParameters &codec = *stream.codecpar;
    QJsonObject account;
    account["index"] = stream.index;
    if (const AVCodecDescriptor *descriptor = avcodec_descriptor_get(codec.codec_id))
        account["codec_name"] = descriptor->name;
    if (const char *type = av_get_media_type_string(codec.codec_type))
        account["codec_type"] = type;
    if (codec.codec_type == AVMEDIA_TYPE_VIDEO) {
        account["width"] = codec.width;
        account["height"] = codec.height;
        if (const char *format = av_get_pix_fmt_name(AVPixelFormat(codec.format)))
            account["pix_fmt"] = format;
        account["avg_frame_rate"]
            = QStringLiteral("%1/%2").arg(stream.avg_frame_rate.num).arg(stream.avg_frame_rate.den);
        if (const int32_t *matrix = displayMatrix(stream)) {
            QJsonObject side;
            side["side_data_type"] = "Display Matrix";
            side["rotation"] = int(av_display_rotation_get(matrix));
            account["side_data_list"] = QJsonArray{side};
        }
    } else if (codec.codec_type == AVMEDIA_TYPE_AUDIO) {
        account["sample_rate"] = QString::number(codec.sample_rate);
        account["channels"] = codec.ch_layout.nb_channels;
    }
    putTime(account, "duration", stream.duration, stream.time_base);
    if (stream.nb_frames)
        account["nb_frames"] = QString::number(stream.nb_frames);
    return account;
}

} // namespace

QJsonObject probe(const QString &path)
{
    const InputPtr input = openMovie(path);
    if (!input)
        return {};
    QJsonArray streams;
    for (unsigned i = 0; i < input->nb_streams; ++i)
        streams.append(streamAccount(*input->streams[i]));
    QJsonObject format;
    format["format_name"] = input->iformat->name;
    format["nb_streams"] = int(input->nb_streams);
    putTime(format, "duration", input->duration, AV_TIME_BASE_Q);
    return {{"streams", streams}, {"format", format}};
}

double probedDuration(const QString &path)
{
    return probe(path).value("format").toObject().value("duration").toString().toDouble();
}

QSize probedPictureSize(const QString &path)
{
    for (const QJsonValue &stream : probe(path).value("streams").toArray()) {
        const QJsonObject video = stream.toObject();
        if (video.value("codec_type").toString() == QLatin1String("video"))
            return {video.value("width").toInt(), video.value("height").toInt()};
    }
    return {};
}

double probedDisplayRotation(const QString &path)
{
    for (const QJsonValue &stream : probe(path).value("streams").toArray()) {
        const QJsonObject video = stream.toObject();
        if (video.value("codec_type").toString() != QLatin1String("video"))
            continue;
        for (const QJsonValue &side : video.value("side_data_list").toArray()) {
            if (side.toObject().contains("rotation"))
                return side.toObject().value("rotation").toDouble();
        }
        return 0;
    }
    return 0;
}

} // namespace testsupport
