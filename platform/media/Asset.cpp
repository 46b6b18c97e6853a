/*
 * Reads a media file's facts through FFmpeg exactly once and keeps them behind a mutex. loadOnce()
 * opens the file and makes an AssetTrack from each usable audio or video stream through trackOf().
 * It stops at the first stream whose index runs past the end of the file or whose timing is
 * implausible. Only a file that passes every check publishes its tracks and duration. Accessors
 * call loadOnce() first, so they block on the first read unless loadValuesAsynchronously() already
 * ran it on the global queue. An asset without a path skips loading and reports Loaded.
 */
#include "platform/media/Asset.h"

#include "platform/core/DispatchQueue.h"
#include "platform/media/DisplayMatrix.h"
#include "platform/media/FfmpegHandles.h"
#include "platform/media/MediaLimits.h"

#include <QFileInfo>

extern "C" {
#include <libavutil/display.h>
}

namespace media {

namespace {

// The display matrix holds a, b, c, d, tx, ty in 16.16 fixed point at indices 0, 1, 3, 4, 6, 7,
// the same order and meaning as an affine transform.
core::AffineTransform transformOf(const AVStream *stream)
{
    size_t size = 0;
    const uint8_t *data = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    // Nine 32-bit entries make a full 3 x 3 matrix. Side data that is missing or shorter than that
    // is treated as the identity.
    if (!data || size < 9 * sizeof(int32_t))
        return core::AffineTransform::identity();
    const auto *m = reinterpret_cast<const int32_t *>(data);
    // Example: a stored 65536 becomes 1.0 and −65536 becomes −1.0.
    const double unit = 65536.0;
    return {m[0] / unit, m[1] / unit, m[3] / unit, m[4] / unit, m[6] / unit, m[7] / unit};
}

// True when a stream's index points past the end of the file: the file was cut short.
bool indexRunsPastEnd(const AVStream *stream, int64_t fileSize)
{
    const int count = avformat_index_get_entries_count(stream);
    // With no index, or a file size that is not known, there is no evidence, so the stream is not
    // called truncated.
    if (count <= 0 || fileSize <= 0)
        return false;
    const AVIndexEntry *last = avformat_index_get_entry(const_cast<AVStream *>(stream), count - 1);
    // Example: a last entry at byte 9000 with size 2000, in a 10000-byte file, ends at 11000, past
    // the end.
    return last && last->pos + last->size > fileSize;
}

// Why a track's timing cannot be true: a length of more than a day or a frame rate no video
// has comes from a damaged sample table, and would make an export run for days or a frame
// duration no encoder takes. Empty when the timing is plausible.
QString implausibleTiming(const AssetTrack &track)
{
    const double seconds = track.timeRange().duration.seconds();
    if (seconds > limits::kMaximumDurationSeconds)
        return QStringLiteral("it claims to last %1 hours; media longer than 24 hours is refused")
            .arg(seconds / 3600, 0, 'f', 1);
    const double rate = track.nominalFrameRate();
    // rate > 0 skips tracks whose rate is unknown, which trackOf() stores as 0, so only stated
    // rates are judged.
    if (track.mediaType() == MediaType::Video && rate > 0
        && (rate < limits::kMinimumFrameRate || rate > limits::kMaximumFrameRate))
        return QStringLiteral("it claims %1 frames a second; rates below %2 or above %3 are "
                              "refused")
            .arg(rate, 0, 'g', 4)
            .arg(limits::kMinimumFrameRate)
            .arg(limits::kMaximumFrameRate);
    return {};
}

core::MediaTime streamDuration(const AVFormatContext *input, const AVStream *stream)
{
    // Prefers the stream's own duration, then the container's in AV_TIME_BASE units. The result is
    // invalid when neither is positive.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return ffmpeg::toMediaTime(stream->duration, stream->time_base);
    if (input->duration != AV_NOPTS_VALUE && input->duration > 0)
        return ffmpeg::toMediaTime(input->duration, AV_TIME_BASE_Q);
    return core::MediaTime::invalid();
}

std::shared_ptr<AssetTrack> trackOf(
    const QString &path, const AVFormatContext *input, const AVStream *stream)
{
    const AVCodecParameters *par = stream->codecpar;
    MediaType type;
    AssetTrack::Format format;
    format.codecName = QString::fromLatin1(avcodec_get_name(par->codec_id));
    if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
        // Cover pictures of audio files are streams too, but they are no video.
        if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
            return nullptr;
        type = MediaType::Video;
        format.naturalSize = {static_cast<double>(par->width), static_cast<double>(par->height)};
        format.preferredTransform = displayMatrixFor(transformOf(stream), format.naturalSize);
        // Uses the average rate when its numerator is positive, otherwise the base rate. A zero
        // denominator is stored as 0.
        const AVRational rate
            = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        format.nominalFrameRate = rate.den > 0 ? static_cast<float>(av_q2d(rate)) : 0.0f;
    } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
        type = MediaType::Audio;
        format.sampleRate = par->sample_rate;
        format.channelCount = par->ch_layout.nb_channels;
    } else {
        return nullptr;
    }
    const core::MediaTime duration = streamDuration(input, stream);
    // A stream with no positive duration, or with no decoder available, is dropped; it does not
    // make the asset fail.
    if (!duration.isValid() || duration.value <= 0 || !avcodec_find_decoder(par->codec_id))
        return nullptr;
    core::MediaTime start = ffmpeg::toMediaTime(stream->start_time, stream->time_base);
    // A missing start time counts as zero, in the duration's timescale.
    if (!start.isValid())
        start = core::MediaTime{0, duration.timescale};
    // The single segment pairs the stream's range from its start time with a range of the same
    // length starting at zero.
    TrackSegment segment{
        path, stream->index, {start, duration}, {core::MediaTime{0, duration.timescale}, duration}};
    // A stream id of 0 or below falls back to index + 1, so stream 0 gets id 1.
    const int32_t id = stream->id > 0 ? stream->id : stream->index + 1;
    return std::make_shared<AssetTrack>(id, type, format, std::vector<TrackSegment>{segment});
}

} // namespace

std::shared_ptr<Asset> Asset::fromFile(const QString &path)
{
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<Asset>(new Asset(path));
}

Asset::Asset(QString path)
    : m_path(std::move(path))
{
}

void Asset::loadValuesAsynchronously(std::function<void()> completion)
{
    {
        std::lock_guard lock(m_mutex);
        // Only an Unknown asset with a path is marked Loading. Later calls leave the status alone,
        // and loadOnce() does not read the file again.
        if (m_status == Status::Unknown && !m_path.isEmpty())
            m_status = Status::Loading;
    }
    // The task keeps the asset alive until its facts are read and the caller was told.
    core::globalQueue().async([self = shared_from_this(), completion = std::move(completion)] {
        self->loadOnce();
        // completion runs on the background queue whether loading succeeded or failed; status()
        // tells which.
        if (completion)
            completion();
    });
}

Asset::Status Asset::status() const
{
    std::lock_guard lock(m_mutex);
    // A composition has nothing to read and always counts as loaded.
    if (m_path.isEmpty())
        return Status::Loaded;
    return m_status;
}

QString Asset::errorString() const
{
    // Forces the load, so on an asset that is not yet loaded this blocks until the file has been
    // read.
    loadOnce();
    std::lock_guard lock(m_mutex);
    return m_error;
}

core::MediaTime Asset::duration() const
{
    loadOnce();
    std::lock_guard lock(m_mutex);
    return m_duration;
}

std::vector<std::shared_ptr<AssetTrack>> Asset::tracks() const
{
    loadOnce();
    std::lock_guard lock(m_mutex);
    return m_tracks;
}

std::vector<std::shared_ptr<AssetTrack>> Asset::tracksWithMediaType(MediaType type) const
{
    std::vector<std::shared_ptr<AssetTrack>> result;
    for (auto &track : tracks())
        if (track->mediaType() == type)
            result.push_back(track);
    return result;
}

core::MediaTime Asset::videoEnd() const
{
    core::MediaTime end = core::MediaTime::zero();
    // Starting at zero makes an asset without video report zero.
    for (const auto &track : tracksWithMediaType(MediaType::Video))
        end = core::maxTime(end, track->timeRange().end());
    return end;
}

std::shared_ptr<AssetTrack> Asset::trackWithTrackID(int32_t trackID) const
{
    // Returns the first track with a matching id; nullptr when none matches.
    for (auto &track : tracks())
        if (track->trackID() == trackID)
            return track;
    return nullptr;
}

void Asset::loadOnce() const
{
    if (m_path.isEmpty())
        return;
    // call_once makes callers that arrive at the same time wait for a single read, and every later
    // call returns at once.
    std::call_once(m_loadOnce, [this] {
        QString error;
        std::vector<std::shared_ptr<AssetTrack>> tracks;
        core::MediaTime duration = core::MediaTime::zero();
        if (ffmpeg::InputPtr input = ffmpeg::openInput(m_path, &error)) {
            // The size is read once for the truncation check. QFileInfo reports 0 for a file it
            // cannot find, and that turns the check off.
            const int64_t fileSize = QFileInfo(m_path).size();
            // The loop stops as soon as error is set. Streams that trackOf() rejects are skipped
            // without an error.
            for (unsigned i = 0; i < input->nb_streams && error.isEmpty(); ++i) {
                const AVStream *stream = input->streams[i];
                auto track = trackOf(m_path, input.get(), stream);
                if (!track)
                    continue;
                if (indexRunsPastEnd(stream, fileSize)) {
                    error
                        = QStringLiteral("%1 is truncated: its media data ends early").arg(m_path);
                    break;
                }
                if (const QString implausible = implausibleTiming(*track); !implausible.isEmpty()) {
                    error = QStringLiteral("%1 cannot be used: %2").arg(m_path, implausible);
                    break;
                }
                // The asset's duration is the latest end over the accepted tracks.
                duration = core::maxTime(duration, track->timeRange().end());
                tracks.push_back(track);
            }
            // A file that opens but has no usable stream fails too.
            if (error.isEmpty() && tracks.empty())
                error = QStringLiteral("%1 holds no audio or video").arg(m_path);
        }
        if (!error.isEmpty())
            qCWarning(lcMedia).noquote() << error;
        // Results are published together under the mutex. On failure, tracks and duration keep
        // their empty and zero starting values.
        std::lock_guard lock(m_mutex);
        m_error = error;
        m_status = error.isEmpty() ? Status::Loaded : Status::Failed;
        if (error.isEmpty()) {
            m_tracks = std::move(tracks);
            m_duration = duration;
        }
    });
}

} // namespace media
