/*
 * Writes MP4 files through FFmpeg so that repeated runs give the same bytes. A writer calls
 * openMp4Output, then openStream once per stream, then startWriting, which writes the header from
 * the streams already added. For each picture or block of sound it fills a frame from makeFrame
 * and passes it to encode or encodeStereo, then calls encode with a null frame to drain the
 * encoder. writeWhole wraps the whole job so that the file appears under its final name only when
 * the job succeeds.
 */
#include "resources/generator/Encoding.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

namespace encoding {

// The file is closed only if startWriting opened it, so an output that failed before avio_open is
// still freed without touching a null pb.
void OutputFree::operator()(AVFormatContext *f) const
{
    if (f->pb)
        avio_closep(&f->pb);
    avformat_free_context(f);
}

// FFmpeg reports failure as a negative code, which av_strerror turns into text; the buffer starts
// zeroed, so the message is always terminated.
bool check(int result, const char *what)
{
    if (result >= 0)
        return true;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, text, sizeof text);
    std::fprintf(stderr, "encoding: %s: %s\n", what, text);
    return false;
}

Output openMp4Output(const QByteArray &path)
{
    av_log_set_level(AV_LOG_ERROR); // the encoders' statistics are noise in a build log
    AVFormatContext *raw = nullptr;
    // The container is picked by the name "mp4", not guessed from the path; on failure the caller
    // gets a null Output and must test it.
    if (!check(avformat_alloc_output_context2(&raw, nullptr, "mp4", path.constData()), "output"))
        return nullptr;
    Output output(raw);
    output->flags |= AVFMT_FLAG_BITEXACT;
    return output;
}

// This must follow every openStream, because the header is built from the streams already added;
// the && skips the header when the file cannot be opened.
bool startWriting(AVFormatContext *output, const QByteArray &path)
{
    return check(avio_open(&output->pb, path.constData(), AVIO_FLAG_WRITE), "open file")
        && check(avformat_write_header(output, nullptr), "header");
}

bool openStream(AVFormatContext *output, const AVCodec *encoder, Stream &s,
    const std::function<void(AVCodecContext *)> &configure)
{
    if (!encoder) {
        std::fprintf(stderr, "encoding: encoder missing\n");
        return false;
    }
    // reset releases any context the Stream held before; the new AVStream belongs to the output
    // even if a later step fails.
    s.codec.reset(avcodec_alloc_context3(encoder));
    s.stream = avformat_new_stream(output, nullptr);
    if (!s.codec || !s.stream)
        return false;
    // configure runs before the fixed settings, so it cannot undo single-threading or bit-exact
    // mode.
    configure(s.codec.get());
    s.codec->thread_count = 1;
    s.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    // MP4 wants codec headers stored once in the container, and the flag must be set before
    // avcodec_open2 for the encoder to produce them that way.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The muxer may choose another time base when it writes the header, which is why encode
    // rescales each packet.
    s.stream->time_base = s.codec->time_base;
    // The parameters are copied after the encoder opens, so they carry the header data it
    // produced.
    return check(avcodec_open2(s.codec.get(), encoder, nullptr), "open encoder")
        && check(avcodec_parameters_from_context(s.stream->codecpar, s.codec.get()), "parameters");
}

void configureStereoAac(AVCodecContext *c)
{
    c->sample_fmt = AV_SAMPLE_FMT_FLTP;
    c->sample_rate = 44100;
    // A time base of 1/44100 makes one tick per sample, so a frame's pts is simply its first
    // sample's index.
    c->time_base = AVRational{1, 44100};
    c->bit_rate = 128000;
    av_channel_layout_default(&c->ch_layout, 2);
}

Frame makeFrame(const AVCodecContext *c)
{
    Frame frame(av_frame_alloc());
    if (!frame)
        return frame;
    // Any stream that is not video is treated as sound, shaped to the encoder's frame_size samples
    // per channel.
    if (c->codec_type == AVMEDIA_TYPE_VIDEO) {
        frame->format = c->pix_fmt;
        frame->width = c->width;
        frame->height = c->height;
    } else {
        frame->format = c->sample_fmt;
        frame->nb_samples = c->frame_size;
        frame->sample_rate = c->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &c->ch_layout);
    }
    if (!check(av_frame_get_buffer(frame.get(), 0), "frame buffer"))
        frame.reset();
    return frame;
}

// A null frame starts draining. EAGAIN, meaning the encoder wants more input, and EOF, meaning it
// is fully drained, both end the loop as success.
bool encode(AVFormatContext *output, Stream &s, AVFrame *frame)
{
    if (!check(avcodec_send_frame(s.codec.get(), frame), "send frame"))
        return false;
    // One packet is reused for every receive, since av_interleaved_write_frame takes its data and
    // leaves it blank.
    const std::unique_ptr<AVPacket, void (*)(AVPacket *)> packet(
        av_packet_alloc(), [](AVPacket *p) { av_packet_free(&p); });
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

bool encodeStereo(AVFormatContext *output, Stream &s, AVFrame *frame, long first,
    const std::vector<float> &left, const std::vector<float> &right)
{
    // The encoder may still hold the frame's buffers from the last send; making it writable gives
    // this call buffers of its own.
    if (!check(av_frame_make_writable(frame), "frame"))
        return false;
    // The shorter channel sets the sample count, so a last block of 1000 left and 1000 right
    // samples gives a frame of 1000.
    frame->nb_samples = static_cast<int>(std::min(left.size(), right.size()));
    std::copy(
        left.begin(), left.begin() + frame->nb_samples, reinterpret_cast<float *>(frame->data[0]));
    std::copy(right.begin(), right.begin() + frame->nb_samples,
        reinterpret_cast<float *>(frame->data[1]));
    frame->pts = first;
    return encode(output, s, frame);
}

bool writeWhole(const QString &finalPath, const std::function<bool(const QByteArray &path)> &write)
{
    // The temporary file sits beside the final one, so the rename stays within one folder.
    const QString partPath = finalPath + QStringLiteral(".part");
    // A leftover ".part" file from an interrupted run is removed before writing starts.
    QFile::remove(partPath);
    if (!write(QFile::encodeName(partPath))) {
        QFile::remove(partPath);
        std::fprintf(stderr, "cannot write %s\n", qPrintable(finalPath));
        return false;
    }
    // QFile::rename will not replace an existing file, so the old one is removed first.
    QFile::remove(finalPath);
    if (!QFile::rename(partPath, finalPath)) {
        QFile::remove(partPath);
        std::fprintf(stderr, "cannot write %s\n", qPrintable(finalPath));
        return false;
    }
    return true;
}

} // namespace encoding
