#pragma once

// The FFmpeg pieces the generator's clip and sound writers share. A build tool must give the
// same bytes on every run, so encoders run on one thread in FFmpeg's bit-exact mode, and a
// file is written beside its final name and moved there only when whole.

#include <QByteArray>
#include <QString>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <functional>
#include <memory>
#include <vector>

namespace encoding {

struct CodecContextFree {
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct OutputFree {
    void operator()(AVFormatContext *f) const;
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Output = std::unique_ptr<AVFormatContext, OutputFree>;

// True for a non-negative FFmpeg result; otherwise prints what failed and why.
bool check(int result, const char *what);

// An MPEG-4 output at `path` in bit-exact mode, not yet opened for writing; null on failure.
Output openMp4Output(const QByteArray &path);
// Opens the file and writes the header once the streams are added.
bool startWriting(AVFormatContext *output, const QByteArray &path);

// One encoded stream of an output.
struct Stream {
    CodecContext codec;
    AVStream *stream = nullptr;
};

// Adds a stream encoded by `encoder`, set up by `configure`, bit-exact and single-threaded.
bool openStream(AVFormatContext *output, const AVCodec *encoder, Stream &s,
    const std::function<void(AVCodecContext *)> &configure);
// Stereo AAC at 44100 Hz and 128 kbit/s.
void configureStereoAac(AVCodecContext *c);
// A writable frame shaped for the stream's encoder (its picture or its sound frame size).
Frame makeFrame(const AVCodecContext *c);

// Sends one frame (null drains) and writes every packet the encoder hands back.
bool encode(AVFormatContext *output, Stream &s, AVFrame *frame);
// Encodes planar stereo sound starting at sample `first`, which the last frame may cut short.
bool encodeStereo(AVFormatContext *output, Stream &s, AVFrame *frame, long first,
    const std::vector<float> &left, const std::vector<float> &right);

// Runs `write` on a temporary path beside `finalPath` and moves the result into place only
// when it succeeds, so an interrupted build never leaves a half-written file that looks
// finished. False, with a message, when either step fails.
bool writeWhole(const QString &finalPath, const std::function<bool(const QByteArray &path)> &write);

} // namespace encoding
