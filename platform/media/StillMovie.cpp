/*
 * Builds the movie with FFmpeg through one StillMovieWriter per call. The writer opens the sound
 * file and finds its best audio stream, then makes an MP4 output with an H.264 stream plus a copy
 * of that audio stream's parameters, and writes the header with fast start. It then encodes the
 * picture once per showing, copies the audio packets unchanged and writes the trailer.
 * writeStillMovie has the writer fill a .part file beside the target, renames it into place only
 * after the writer is gone, and removes the part file on any failure.
 */
#include "platform/media/StillMovie.h"

#include "platform/media/FfmpegHandles.h"

#include <QFile>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

extern "C" {
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace media {

namespace {

// The picture's clock: fine enough for any length a sound gives it.
constexpr int kTimescale = 90000;

// Where each showing of the picture starts, in ticks, and where the last one ends: one more
// showing than whole seconds, all of one length, so the track states more than one frame a
// second (the media layer takes slower video for a damaged sample table) and a sound of under
// a second gets one showing.
std::vector<int64_t> showingBoundaries(double seconds)
{
    // For 2.5 s there are 3 showings with boundaries 0, 75000, 150000 and 225000 ticks; for 0.4 s
    // there is 1 showing, from 0 to 36000.
    const int showings = int(std::floor(seconds)) + 1;
    std::vector<int64_t> ticks;
    for (int i = 0; i <= showings; ++i)
        ticks.push_back(std::llround(seconds * kTimescale * i / showings));
    return ticks;
}
// A photo deserves more than the exporter's everyday quality; it is encoded only once.
constexpr int kStillCrf = 18;

// Lets a unique_ptr free the scaler on each of encodePicture's return paths.
struct ScalerDeleter {
    void operator()(SwsContext *s) const { sws_freeContext(s); }
};

// A zero rc means there is no FFmpeg code, so the message stands alone; otherwise the library's
// text for the code is appended.
bool fail(QString *error, const QString &what, int rc)
{
    *error = rc ? QStringLiteral("%1: %2").arg(what, ffmpeg::errorText(rc)) : what;
    qCWarning(lcMedia).noquote() << *error;
    return false;
}

// The picture at an even size, its last column and row repeated where a side was odd.
QImage evenPicture(const QImage &picture)
{
    // Four bytes per pixel let a row be copied as quint32 values and let swscale read the image as
    // RGB0.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGBX8888);
    // Adding the remainder rounds an odd side up: 641×481 becomes 642×482, while 640×480 is
    // returned unchanged.
    const int w = rgb.width() + rgb.width() % 2;
    const int h = rgb.height() + rgb.height() % 2;
    if (w == rgb.width() && h == rgb.height())
        return rgb;
    QImage even(w, h, QImage::Format_RGBX8888);
    for (int y = 0; y < h; ++y) {
        const auto *from
            = reinterpret_cast<const quint32 *>(rgb.constScanLine(std::min(y, rgb.height() - 1)));
        auto *to = reinterpret_cast<quint32 *>(even.scanLine(y));
        std::copy(from, from + rgb.width(), to);
        if (w > rgb.width())
            to[w - 1] = from[rgb.width() - 1];
    }
    return even;
}

// write calls openSound, openPicture, encodePicture and copySound in that order; each later step
// uses streams and contexts that the earlier ones set.
class StillMovieWriter {
public:
    StillMovieWriter(QString *error)
        : m_error(error)
    {
    }

    bool write(
        const QImage &picture, const QString &soundPath, double seconds, const QString &path);

private:
    bool openSound(const QString &soundPath);
    bool openPicture(const QImage &picture);
    bool encodePicture(const QImage &picture);
    bool writeEncoded(AVFrame *frame);
    bool copySound();

    QString *m_error;
    ffmpeg::InputPtr m_sound;
    const AVStream *m_soundIn = nullptr;
    ffmpeg::OutputPtr m_output;
    AVStream *m_soundOut = nullptr;
    AVStream *m_pictureOut = nullptr;
    ffmpeg::CodecPtr m_encoder;
    // One packet is reused both for the encoder's output and for the sound packets being copied.
    ffmpeg::PacketPtr m_packet = ffmpeg::makePacket();
    std::vector<int64_t> m_showings; // showingBoundaries of the length
    // Counts the video packets received so far; writeEncoded uses it to pick each packet's showing
    // length.
    size_t m_written = 0; // showings written so far
};

bool StillMovieWriter::write(
    const QImage &picture, const QString &soundPath, double seconds, const QString &path)
{
    if (!openSound(soundPath))
        return false;
    // Must come before openPicture, which takes the frame rate from these boundaries.
    m_showings = showingBoundaries(seconds);
    AVFormatContext *raw = nullptr;
    const QByteArray file = QFile::encodeName(path);
    // The "mp4" name chooses the muxer, because the path handed in ends in .part and could not be
    // recognised by its suffix.
    int rc = avformat_alloc_output_context2(&raw, nullptr, "mp4", file.constData());
    if (rc < 0 || !raw)
        return fail(m_error, QStringLiteral("cannot make an MPEG-4 file"), rc);
    m_output.reset(raw);
    if (!openPicture(picture))
        return false;
    // The sound stream is added after the picture stream, so the picture stream is the output's
    // first.
    m_soundOut = avformat_new_stream(m_output.get(), nullptr);
    if (!m_soundOut
        || (rc = avcodec_parameters_copy(m_soundOut->codecpar, m_soundIn->codecpar)) < 0)
        return fail(m_error, QStringLiteral("cannot set up the sound track"),
            rc < 0 ? rc : AVERROR(ENOMEM));
    // Clearing the tag lets the MP4 muxer choose its own instead of carrying over the source
    // container's tag.
    m_soundOut->codecpar->codec_tag = 0;
    // The muxer may still change this base in avformat_write_header; copySound rescales to
    // whatever the stream holds by then.
    m_soundOut->time_base = m_soundIn->time_base;
    if ((rc = avio_open(&m_output->pb, file.constData(), AVIO_FLAG_WRITE)) < 0)
        return fail(m_error, QStringLiteral("cannot write %1").arg(path), rc);
    AVDictionary *options = nullptr;
    // Fast start makes the muxer move the index to the front of the file when the trailer is
    // written.
    av_dict_set(&options, "movflags", "+faststart", 0);
    rc = avformat_write_header(m_output.get(), &options);
    av_dict_free(&options);
    if (rc < 0)
        return fail(m_error, QStringLiteral("cannot start %1").arg(path), rc);
    // All video packets are handed over before any sound packets; av_interleaved_write_frame
    // orders them by time as it writes.
    if (!encodePicture(picture) || !copySound())
        return false;
    if ((rc = av_write_trailer(m_output.get())) < 0)
        return fail(m_error, QStringLiteral("cannot complete the file"), rc);
    // Closing the file here means the rename in writeStillMovie sees the file complete.
    if ((rc = avio_closep(&m_output->pb)) < 0)
        return fail(m_error, QStringLiteral("cannot complete the file"), rc);
    return true;
}

bool StillMovieWriter::openSound(const QString &soundPath)
{
    m_sound = ffmpeg::openInput(soundPath, m_error);
    if (!m_sound)
        return false;
    const int index = av_find_best_stream(m_sound.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0)
        return fail(m_error, QStringLiteral("%1 has no sound").arg(soundPath), 0);
    m_soundIn = m_sound->streams[index];
    return true;
}

bool StillMovieWriter::openPicture(const QImage &picture)
{
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return fail(m_error, QStringLiteral("the H.264 encoder libx264 is missing"), 0);
    m_pictureOut = avformat_new_stream(m_output.get(), nullptr);
    m_encoder.reset(avcodec_alloc_context3(codec));
    if (!m_pictureOut || !m_encoder)
        return fail(m_error, QStringLiteral("out of memory"), 0);
    AVCodecContext *c = m_encoder.get();
    // These sizes match what evenPicture produces, so the frame and the encoder agree.
    c->width = picture.width() + picture.width() % 2;
    c->height = picture.height() + picture.height() % 2;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->time_base = {1, kTimescale};
    // The rate is showings per second of length. For 2.5 s, 3 × 90000 / 225000 reduces to 6/5; for
    // 0.4 s, 1 × 90000 / 36000 reduces to 5/2.
    av_reduce(&c->framerate.num, &c->framerate.den, int64_t(m_showings.size() - 1) * kTimescale,
        m_showings.back(), INT_MAX);
    // Showings leave the encoder in the order they go in, so each gets its own length.
    c->max_b_frames = 0;
    c->sample_aspect_ratio = {1, 1};
    // The colour fields match those set on the frame in encodePicture and the video range chosen
    // for swscale.
    c->color_range = AVCOL_RANGE_MPEG;
    c->colorspace = AVCOL_SPC_SMPTE170M;
    c->color_primaries = AVCOL_PRI_SMPTE170M;
    c->color_trc = AVCOL_TRC_SMPTE170M;
    // MP4 wants the codec's setup data in the stream description rather than repeated in the
    // stream.
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The still-image tune is set first; crf is set only if the tune succeeded, and a failure in
    // either is reported.
    int rc = av_opt_set(c->priv_data, "tune", "stillimage", 0);
    if (rc >= 0)
        rc = av_opt_set_double(c->priv_data, "crf", kStillCrf, 0);
    if (rc < 0)
        return fail(
            m_error, QStringLiteral("the H.264 encoder takes no still-picture settings"), rc);
    if ((rc = avcodec_open2(c, codec, nullptr)) < 0)
        return fail(m_error, QStringLiteral("cannot open the H.264 encoder"), rc);
    // This runs after avcodec_open2 so that the setup data produced on opening reaches the
    // stream's parameters.
    if ((rc = avcodec_parameters_from_context(m_pictureOut->codecpar, c)) < 0)
        return fail(m_error, QStringLiteral("cannot describe the picture track"), rc);
    m_pictureOut->time_base = c->time_base;
    m_pictureOut->avg_frame_rate = c->framerate;
    return true;
}

bool StillMovieWriter::encodePicture(const QImage &picture)
{
    const QImage even = evenPicture(picture);
    ffmpeg::FramePtr frame = ffmpeg::makeFrame();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = even.width();
    frame->height = even.height();
    frame->color_range = AVCOL_RANGE_MPEG;
    frame->colorspace = AVCOL_SPC_SMPTE170M;
    int rc = av_frame_get_buffer(frame.get(), 0);
    if (rc < 0)
        return fail(m_error, QStringLiteral("out of memory"), rc);
    std::unique_ptr<SwsContext, ScalerDeleter> scaler(
        sws_getContext(even.width(), even.height(), AV_PIX_FMT_RGB0, even.width(), even.height(),
            AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!scaler)
        return fail(m_error, QStringLiteral("cannot convert the picture"), 0);
    // Full-range RGB into video-range BT.601, as the frame says.
    const int *bt601 = sws_getCoefficients(SWS_CS_ITU601);
    // The arguments are source range 1 (full), destination range 0 (video), no brightness change,
    // and contrast and saturation of 1 in 16.16 fixed point.
    sws_setColorspaceDetails(scaler.get(), bt601, 1, bt601, 0, 0, 1 << 16, 1 << 16);
    // RGBX is a single plane, so there is one source pointer and one stride.
    const uint8_t *source[1] = {even.constBits()};
    const int stride[1] = {int(even.bytesPerLine())};
    sws_scale(scaler.get(), source, stride, 0, even.height(), frame->data, frame->linesize);
    // The first showing is the picture; the encoder codes the others as repeats of it.
    for (size_t i = 0; i + 1 < m_showings.size(); ++i) {
        // Each showing's start tick becomes the frame's time; the last boundary is only an end and
        // is never sent. For 3 showings the frames go in at 0, 75000 and 150000.
        frame->pts = m_showings[i];
        if (!writeEncoded(frame.get()))
            return false;
    }
    // A null frame drains the encoder, so packets it still holds are written too.
    return writeEncoded(nullptr);
}

// Sends a showing (null to drain) and writes what the encoder gives back, each packet lasting
// its showing: the encoder does not know how long the last one shows.
bool StillMovieWriter::writeEncoded(AVFrame *frame)
{
    // After draining, a further send returns end of file, which is not an error here.
    int rc = avcodec_send_frame(m_encoder.get(), frame);
    if (rc < 0 && rc != AVERROR_EOF)
        return fail(m_error, QStringLiteral("encoding the picture failed"), rc);
    while ((rc = avcodec_receive_packet(m_encoder.get(), m_packet.get())) >= 0) {
        // Packets are matched to showings in order. Any packet beyond the last showing takes that
        // last showing's length, so the index never passes the final boundary.
        const size_t showing = std::min(m_written++, m_showings.size() - 2);
        m_packet->duration = m_showings[showing + 1] - m_showings[showing];
        // The stream's time base may differ from the encoder's once avformat_write_header has run.
        av_packet_rescale_ts(m_packet.get(), m_encoder->time_base, m_pictureOut->time_base);
        m_packet->stream_index = m_pictureOut->index;
        if ((rc = av_interleaved_write_frame(m_output.get(), m_packet.get())) < 0)
            return fail(m_error, QStringLiteral("writing the file failed"), rc);
    }
    // Receiving stops with EAGAIN when the encoder needs more frames, or with end of file once it
    // is drained; any other code is a failure.
    if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF)
        return fail(m_error, QStringLiteral("encoding the picture failed"), rc);
    return true;
}

bool StillMovieWriter::copySound()
{
    int rc = 0;
    while ((rc = av_read_frame(m_sound.get(), m_packet.get())) >= 0) {
        // Packets of other streams in the sound file are released and skipped.
        if (m_packet->stream_index != m_soundIn->index) {
            av_packet_unref(m_packet.get());
            continue;
        }
        av_packet_rescale_ts(m_packet.get(), m_soundIn->time_base, m_soundOut->time_base);
        m_packet->stream_index = m_soundOut->index;
        // A byte position from the source file means nothing in the new file.
        m_packet->pos = -1;
        if ((rc = av_interleaved_write_frame(m_output.get(), m_packet.get())) < 0)
            return fail(m_error, QStringLiteral("writing the file failed"), rc);
    }
    // Reading ends normally only at end of file; any other negative code is reported.
    if (rc != AVERROR_EOF)
        return fail(m_error, QStringLiteral("reading the sound failed"), rc);
    return true;
}

} // namespace

bool writeStillMovie(const QImage &picture, const QString &soundPath, double seconds,
    const QString &moviePath, QString *error)
{
    ffmpeg::quietLibraryLog();
    if (picture.isNull())
        return fail(error, QStringLiteral("there is no picture"), 0);
    // Written as a negation so that NaN is rejected as well as zero and negative lengths.
    if (!(seconds > 0))
        return fail(error, QStringLiteral("a picture cannot show for %1 s").arg(seconds), 0);
    const QString partial = moviePath + QStringLiteral(".part");
    bool written = false;
    {
        // The writer closes the partial file before it is moved or removed.
        StillMovieWriter writer(error);
        written = writer.write(picture, soundPath, seconds, partial);
    }
    if (written
        && std::rename(
               QFile::encodeName(partial).constData(), QFile::encodeName(moviePath).constData())
            != 0)
        written
            = fail(error, QStringLiteral("the movie could not be moved to %1").arg(moviePath), 0);
    // The part file is removed after any failure, including a failed rename.
    if (!written)
        QFile::remove(partial);
    return written;
}

} // namespace media
