/*
 * Encodes the sample clip as sample.mp4 in the given folder, with H.264 pictures from libx264 and
 * stereo AAC sound. writeSampleVideo hands writeClip to encoding::writeWhole. writeClip opens the
 * output and both streams, and makes one reusable frame per stream plus a BGRA to YUV420P scaler.
 * It then walks the clip's frames in order: each picture from samplescene is converted and
 * encoded, followed by the audio frames due up to the end of that picture's time. After the loop
 * both streams get a null frame and the trailer is written. Any failing step returns false at
 * once.
 */
#include "resources/generator/Encoding.h"
#include "resources/generator/Generators.h"
#include "resources/generator/SampleScene.h"

#include <QDir>

extern "C" {
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <memory>

// The clip is encoded here rather than through the media layer's writer because a build tool
// must give the same bytes on every run (Encoding.h).

namespace {

// Stops the build if the scene's sample rate changes, because the stereo AAC settings assume 44100
// Hz.
static_assert(samplescene::kSampleRate == 44100, "the sound is encoded as stereo AAC at 44100 Hz");

// Lets the unique_ptr in writeClip call sws_freeContext on every return path, including early
// failures.
struct ScalerFree {
    void operator()(SwsContext *s) const { sws_freeContext(s); }
};

void configureVideo(AVCodecContext *c)
{
    c->width = samplescene::kWidth;
    c->height = samplescene::kHeight;
    // With a time base of 1/30, one pts unit is one frame, so pts = index puts frame 30 at exactly
    // one second.
    c->time_base = AVRational{1, samplescene::kFramesPerSecond};
    c->framerate = AVRational{samplescene::kFramesPerSecond, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // Allows at most 30 frames between key frames, so the 4-second clip has one key frame or more
    // per second.
    c->gop_size = samplescene::kFramesPerSecond;
    // These only tag the YUV data with its range and matrix so players decode it as written; they
    // convert nothing.
    c->color_range = AVCOL_RANGE_MPEG;
    c->colorspace = AVCOL_SPC_SMPTE170M;
    c->color_primaries = AVCOL_PRI_SMPTE170M;
    c->color_trc = AVCOL_TRC_SMPTE170M;
    // The return values are ignored, so if the encoder lacks an option it keeps that option's
    // default.
    av_opt_set(c->priv_data, "preset", "medium", 0);
    av_opt_set(c->priv_data, "crf", "20", 0);
}

// The one AVFrame is reused for every picture, so it is made writable before sws_scale overwrites
// its planes.
bool writeVideoFrame(
    AVFormatContext *output, encoding::Stream &s, SwsContext *scaler, AVFrame *frame, int index)
{
    const QImage picture = samplescene::picture(index);
    if (!encoding::check(av_frame_make_writable(frame), "frame"))
        return false;
    // An RGB32 QImage stores each pixel as 0xffRRGGBB. On a little-endian machine its bytes are B,
    // G, R, A, which matches the AV_PIX_FMT_BGRA source format given to the scaler.
    const uint8_t *source[1] = {picture.constBits()};
    const int stride[1] = {static_cast<int>(picture.bytesPerLine())};
    sws_scale(scaler, source, stride, 0, picture.height(), frame->data, frame->linesize);
    frame->pts = index;
    return encoding::encode(output, s, frame);
}

// The last frame may be shorter, so the sound ends with the pictures.
bool writeAudioFrame(
    AVFormatContext *output, encoding::Stream &s, AVFrame *frame, long first, int count)
{
    std::vector<float> left, right;
    samplescene::sound(first, count, left, right);
    return encoding::encodeStereo(output, s, frame, first, left, right);
}

bool writeClip(const QByteArray &path)
{
    const encoding::Output output = encoding::openMp4Output(path);
    encoding::Stream video, audio;
    if (!output
        || !encoding::openStream(
            output.get(), avcodec_find_encoder_by_name("libx264"), video, configureVideo)
        || !encoding::openStream(output.get(), avcodec_find_encoder(AV_CODEC_ID_AAC), audio,
            encoding::configureStereoAac))
        return false;

    const encoding::Frame picture = encoding::makeFrame(video.codec.get());
    const encoding::Frame sound = encoding::makeFrame(audio.codec.get());
    const std::unique_ptr<SwsContext, ScalerFree> scaler(
        sws_getContext(samplescene::kWidth, samplescene::kHeight, AV_PIX_FMT_BGRA,
            samplescene::kWidth, samplescene::kHeight, AV_PIX_FMT_YUV420P,
            SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr));
    if (!picture || !sound || !scaler || !encoding::startWriting(output.get(), path))
        return false;

    // Pictures and sound are written in time order so the file interleaves them.
    const long totalSamples = static_cast<long>(samplescene::kSampleRate) * samplescene::kSeconds;
    // Carries across picture frames, so audio frames continue from where the previous picture's
    // batch stopped.
    long nextSample = 0;
    for (int index = 0; index < samplescene::kFrameCount; ++index) {
        if (!writeVideoFrame(output.get(), video, scaler.get(), picture.get(), index))
            return false;
        // Sound is due up to the end of this picture, (index + 1) * 1470 samples. With a
        // frame_size of 1024, index 0 (due 1470) writes frames at 0 and 1024 and leaves nextSample
        // at 2048, so the sound may run up to one audio frame ahead of the pictures.
        const long due = static_cast<long>(index + 1) * samplescene::kSampleRate
            / samplescene::kFramesPerSecond;
        const int frameSize = audio.codec->frame_size;
        // totalSamples is 176400. With 1024-sample frames, 172 full frames end at 176128 and the
        // last call gets count 272.
        for (; nextSample < due && nextSample < totalSamples; nextSample += frameSize) {
            const int count
                = static_cast<int>(std::min<long>(frameSize, totalSamples - nextSample));
            if (!writeAudioFrame(output.get(), audio, sound.get(), nextSample, count))
                return false;
        }
    }
    // Video gets its null frame first, then audio. The trailer is written only if both succeed.
    return encoding::encode(output.get(), video, nullptr)
        && encoding::encode(output.get(), audio, nullptr)
        && encoding::check(av_write_trailer(output.get()), "trailer");
}

} // namespace

bool writeSampleVideo(const QString &folder)
{
    return encoding::writeWhole(QDir(folder).filePath(QStringLiteral("sample.mp4")), writeClip);
}
