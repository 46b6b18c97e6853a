#pragma once

// Owning handles for FFmpeg objects and the error text helper shared by the media layer's
// sources. Only .cpp files include this header, so no public header names an FFmpeg type.

#include "platform/core/MediaTime.h"
#include "platform/media/MediaLog.h"

#include <QString>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace media::ffmpeg {

struct InputDeleter {
    void operator()(AVFormatContext *c) const { avformat_close_input(&c); }
};
struct CodecDeleter {
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};
struct ResamplerDeleter {
    void operator()(SwrContext *s) const { swr_free(&s); }
};
// An output being written: its file is closed, then the context freed.
struct OutputDeleter {
    void operator()(AVFormatContext *c) const
    {
        if (c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};

using InputPtr = std::unique_ptr<AVFormatContext, InputDeleter>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerDeleter>;
using OutputPtr = std::unique_ptr<AVFormatContext, OutputDeleter>;

inline FramePtr makeFrame()
{
    return FramePtr(av_frame_alloc());
}
inline PacketPtr makePacket()
{
    return PacketPtr(av_packet_alloc());
}

// av_strerror's text for an FFmpeg error code.
QString errorText(int code);

// Keeps FFmpeg's informational output off the console; called before any FFmpeg work.
void quietLibraryLog();

// Opens a file for reading and reads its stream information; null with `error` set when the
// file cannot be opened or is not media.
InputPtr openInput(const QString &path, QString *error);

// A decoder opened for one stream of an input, threads on; null with `error` set.
CodecPtr openDecoder(const AVStream *stream, QString *error);

// Times between the media layer and FFmpeg's time bases.
core::MediaTime toMediaTime(int64_t value, AVRational timeBase);
int64_t toStreamTime(const core::MediaTime &time, AVRational timeBase);

} // namespace media::ffmpeg
