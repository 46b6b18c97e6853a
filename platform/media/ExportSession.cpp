/*
 * Carries out an export session. exportAsynchronously() claims the session once and runs run() on
 * an export thread. That thread writes to a partial file beside the output and renames it only on
 * success. run() checks the settings and works out the range to write. It then either copies AAC
 * sound straight into an M4A, or drives a FrameDriver whose composed frames pass through an
 * ExportFrameQueue to a MovieWriter, while a PacedSoundThread mixes and encodes the sound up to a
 * second ahead. Status, progress and the cancel flag are atomics shared across threads; the error
 * string has its own mutex.
 */
#include "platform/media/ExportSession.h"

#include "platform/core/Geometry.h"
#include "platform/core/PartialFile.h"
#include "platform/media/AacSampleRate.h"
#include "platform/media/AudioPassthrough.h"
#include "platform/media/AudioRenderer.h"
#include "platform/media/ExportFrameQueue.h"
#include "platform/media/ExportThreads.h"
#include "platform/media/FfmpegHandles.h"
#include "platform/media/FrameDriver.h"
#include "platform/media/MediaLimits.h"
#include "platform/media/MovieWriter.h"
#include "platform/media/PacedSoundThread.h"
#include "platform/video/PictureOverlay.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace media {

using core::MediaTime;

namespace {

// The composition's overlay pictures drawn into one picture of the render size; null when it
// has none.
QImage composedOverlay(const MutableVideoComposition &composition, core::Size size)
{
    // With no overlay pictures the result is a null image, which later skips the overlay step.
    if (composition.overlayPictures.empty())
        return {};
    // Filled transparent, so areas with no layer carry nothing.
    QImage overlay(int(size.width), int(size.height), QImage::Format_RGBA8888_Premultiplied);
    overlay.fill(Qt::transparent);
    QPainter painter(&overlay);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Layers are drawn in list order, so later ones cover earlier ones.
    for (const MutableVideoComposition::OverlayPicture &layer : composition.overlayPictures)
        painter.drawImage(
            QRectF(layer.frame.x(), layer.frame.y(), layer.frame.width(), layer.frame.height()),
            layer.picture);
    return overlay;
}

// The most frames of sound mixed and written in one step.
constexpr int kAudioChunk = 4096;

// The picture size after the preset's limit, keeping the aspect ratio.
std::pair<int, int> fittedSize(int width, int height, const ExportPreset &preset)
{
    // A maxLongSide of 0 means no limit, as for HighestQuality and AppleM4A.
    if (preset.maxLongSide <= 0)
        return {width, height};
    // Square pictures count as landscape.
    const bool landscape = width >= height;
    const double boxW = landscape ? preset.maxLongSide : preset.maxShortSide;
    const double boxH = landscape ? preset.maxShortSide : preset.maxLongSide;
    // Never scales up. A 1920x1080 picture in MediumQuality's 960x540 box gives min(1, 0.5, 0.5) =
    // 0.5, so 960x540; a portrait 1080x1920 gets a 540x960 box and the same scale.
    const double scale = std::min({1.0, boxW / width, boxH / height});
    const core::Size fitted = core::atLeastTwoByTwo(
        {double(std::lround(width * scale)), double(std::lround(height * scale))});
    return {static_cast<int>(fitted.width), static_cast<int>(fitted.height)};
}

int roundUpToEven(int v)
{
    // Odd values go up by one: 961 gives 962, and 960 stays 960.
    return (v + 1) / 2 * 2;
}

// `duration` (valid, above zero) as the nearest whole number of `step`s, at least one.
MediaTime wholeFrames(const MediaTime &duration, const MediaTime &step)
{
    // The products are taken in __int128, so value x timescale cannot overflow 64 bits.
    const __int128 num = static_cast<__int128>(duration.value) * step.timescale;
    const __int128 den = static_cast<__int128>(step.value) * duration.timescale;
    // Rounds half up, with at least one frame. For 10.02 s (1002/100) in 1/30 s steps: num =
    // 30060, den = 100, and (60120 + 100) / 200 = 301 frames, which is 10.033 s.
    const auto frames = std::max<int64_t>(1, static_cast<int64_t>((2 * num + den) / (2 * den)));
    return {step.value * frames, step.timescale};
}

// Why a composition's pictures are not exported: a render size or frame rate beyond what the
// program makes (MediaLimits.h). Empty when they are fine.
QString refusedVideo(core::Size renderSize, const MediaTime &frameDuration)
{
    // An oversized side is refused before the frame rate is looked at.
    if (std::max(renderSize.width, renderSize.height) > limits::kMaximumPictureSide)
        return QStringLiteral("the render size %1 x %2 is larger than the %3 pixels a side "
                              "the exporter makes")
            .arg(renderSize.width)
            .arg(renderSize.height)
            .arg(limits::kMaximumPictureSide);
    // An invalid or zero frame duration counts as 0 s, which the next check refuses.
    const double seconds = frameDuration.isValid() ? frameDuration.seconds() : 0;
    if (seconds <= 0 || 1 / seconds < limits::kMinimumFrameRate
        || 1 / seconds > limits::kMaximumFrameRate)
        return QStringLiteral("a frame duration of %1 s is refused: frame rates below %2 or "
                              "above %3 are")
            .arg(seconds)
            .arg(limits::kMinimumFrameRate)
            .arg(limits::kMaximumFrameRate);
    return {};
}

} // namespace

std::shared_ptr<ExportSession> ExportSession::create(
    std::shared_ptr<const Asset> asset, const QString &presetName)
{
    auto preset = ExportPreset::named(presetName);
    // A null asset or an unknown preset name gives null.
    if (!asset || !preset)
        return nullptr;
    // The constructor is private, so the shared_ptr is built from new rather than make_shared.
    return std::shared_ptr<ExportSession>(new ExportSession(std::move(asset), *preset));
}

ExportSession::ExportSession(std::shared_ptr<const Asset> asset, ExportPreset preset)
    : m_asset(std::move(asset))
    , m_preset(std::move(preset))
{
}

std::vector<ExportSession::FileType> ExportSession::supportedFileTypes() const
{
    std::vector<FileType> types;
    if (m_preset.mpeg4)
        types.push_back(FileType::Mpeg4);
    if (m_preset.quickTime)
        types.push_back(FileType::QuickTimeMovie);
    if (m_preset.m4a)
        types.push_back(FileType::AppleM4A);
    return types;
}

QString ExportSession::error() const
{
    std::lock_guard lock(m_errorMutex);
    return m_error;
}

ExportSession::Status ExportSession::fail(const QString &error)
{
    qCWarning(lcMedia).noquote() << "export failed:" << error;
    std::lock_guard lock(m_errorMutex);
    m_error = error;
    return Status::Failed;
}

void ExportSession::cancelExport()
{
    m_cancelled = true;
}

void ExportSession::exportAsynchronously(std::function<void()> completion)
{
    Status expected = Status::Unknown;
    // Only the first call moves Unknown to Waiting. Later calls log and return without starting
    // anything, and their completion never runs.
    if (!m_status.compare_exchange_strong(expected, Status::Waiting)) {
        qCWarning(lcMedia) << "an export session runs only once";
        return;
    }
    // The lambda holds a shared_ptr to the session, so the session lives until the export ends
    // even if the caller drops it.
    ExportThreads::start(
        shared_from_this(), [self = shared_from_this(), completion = std::move(completion)] {
            self->m_status = Status::Exporting;
            const QString partial
                = core::partialFilePath(self->m_outputPath, QStringLiteral("partial"));
            Status status = self->run(partial);
            // A failed rename turns a completed run into a failure.
            if (status == Status::Completed && !QFile::rename(partial, self->m_outputPath))
                status = self->fail(
                    QStringLiteral("cannot move the finished file to %1").arg(self->m_outputPath));
            // Any ending other than Completed removes the partial file. Progress reaches 1 only on
            // success.
            if (status != Status::Completed)
                QFile::remove(partial);
            else
                self->m_progress = 1.0f;
            // Status is set before completion runs, so the completion sees the final status.
            self->m_status = status;
            if (completion)
                completion();
        });
}

void ExportSession::cancelAllAndWait()
{
    ExportThreads::cancelAndJoinAll();
}

ExportSession::Status ExportSession::run(const QString &partialPath)
{
    if (m_outputPath.isEmpty())
        return fail(QStringLiteral("no output file was set"));
    // An existing file at the output path is refused, not replaced.
    if (QFileInfo::exists(m_outputPath))
        return fail(QStringLiteral("a file already exists at %1").arg(m_outputPath));
    const auto types = supportedFileTypes();
    // The file type must be set and be one the preset writes; for example, AppleM4A is accepted
    // only with the AppleM4A preset.
    if (!m_fileType || std::find(types.begin(), types.end(), *m_fileType) == types.end())
        return fail(QStringLiteral("the %1 preset cannot write that file type").arg(m_preset.name));
    // An asset that failed, or that carries an error string, ends the export with that string.
    if (m_asset->status() == Asset::Status::Failed || !m_asset->errorString().isEmpty())
        return fail(m_asset->errorString());

    const auto audioTracks = m_asset->tracksWithMediaType(MediaType::Audio);
    const auto videoTracks = m_asset->tracksWithMediaType(MediaType::Video);
    // Pictures are written only when the preset wants them and the asset has a video track, so the
    // AppleM4A preset exports only the sound of a movie.
    const bool hasVideo = m_preset.video && !videoTracks.empty();
    const bool hasAudio = !audioTracks.empty();
    if (!hasVideo && !hasAudio)
        return fail(QStringLiteral("nothing to export: the asset has no %1")
                        .arg(m_preset.video ? "video or audio" : "audio"));

    // A movie has exactly the frames of its pictures: sound that runs on past the last one is
    // cut, where it would otherwise add black frames.
    MediaTime end = hasVideo ? MediaTime::zero() : m_asset->duration();
    // With video, the end is the latest end among the video tracks, starting from zero; without
    // video, the loop runs over an empty vector and the asset's duration stands.
    for (const auto &track : hasVideo ? videoTracks : decltype(videoTracks){})
        end = core::maxTime(end, track->timeRange().end());
    const core::TimeRange whole{MediaTime::zero(), end};
    // A set time range is clipped to [0, end]. A range lying wholly outside it gives an empty
    // duration, which is refused next.
    core::TimeRange range = m_timeRange ? m_timeRange->intersection(whole) : whole;
    if (range.duration.value <= 0 || !range.duration.isValid())
        return fail(QStringLiteral("nothing to export: the time range is empty"));

    // Sound that already is AAC goes into an M4A file as it is.
    if (*m_fileType == FileType::AppleM4A && !hasVideo
        && AudioPassthrough::possible(*m_asset, m_audioMix.get(), range)) {
        QString error;
        // A cancel is reported as Cancelled, whatever the write returned.
        const bool ok = AudioPassthrough::write(
            partialPath, *m_asset, range, m_fastStart, m_cancelled,
            [this](float p) { m_progress = p; }, &error);
        if (m_cancelled)
            return Status::Cancelled;
        return ok ? Status::Completed : fail(error);
    }

    // Declared first, so that it outlives the driver that fills it.
    ExportFrameQueue queue;
    std::unique_ptr<FrameDriver> driver;
    std::optional<MovieWriter::VideoSettings> videoSettings;
    if (hasVideo) {
        // The driver is made before the writer so frames can start composing early. The frame rate
        // and render size used below come from the composition the driver reports.
        driver = std::make_unique<FrameDriver>(m_asset, m_videoComposition);
        const core::Size size = driver->renderSize();
        // A refused size or rate fails here before the driver is started, so there is nothing to
        // stop.
        if (const QString refused = refusedVideo(size, driver->videoComposition()->frameDuration);
            !refused.isEmpty())
            return fail(refused);
        // As many frames as fit the range to the nearest: a range that ends a sliver past a
        // frame (a trim's ends lie between frames) gains no frame for the sliver.
        range.duration = wholeFrames(range.duration, driver->videoComposition()->frameDuration);
        // A 1920x1080 render under LowQuality becomes 480x270; with keepsRenderSize it stays
        // 1920x1080.
        const auto [w, h] = m_keepsRenderSize
            ? std::pair{static_cast<int>(size.width), static_cast<int>(size.height)}
            : fittedSize(static_cast<int>(size.width), static_cast<int>(size.height), m_preset);
        // The queue holds frames at the render size, whatever size the encoder makes of them.
        if (isLargePicture(int64_t(size.width), int64_t(size.height)))
            queue.setCapacity(ExportFrameQueue::kLargeFrames);
        // The first pair is the fitted size rounded up to even, the second the fitted size itself;
        // 481x270 gives 482x270 and 481x270.
        videoSettings = MovieWriter::VideoSettings{roundUpToEven(w), roundUpToEven(h), w, h,
            driver->videoComposition()->frameDuration, m_preset.crf, m_preset.x264Preset,
            core::AffineTransform::identity()};
        // Without a composition the pictures are passed as stored; the file keeps their turn.
        if (!m_videoComposition)
            videoSettings->transform
                = m_asset->tracksWithMediaType(MediaType::Video).front()->preferredTransform();
        // The first frames are decoded and composed while the sound's decoder and the encoder
        // open: each of these takes a good part of a short export's start.
        driver->start(
            range, [&queue](FrameDriver::Frame frame) { return queue.push(std::move(frame)); },
            [&queue](bool) { queue.end(); });
    }
    std::optional<MovieWriter::AudioSettings> audioSettings;
    // The rate comes from the first audio track's sample rate through aacSampleRateFor; with no
    // audio track, 0 is passed.
    const int rate
        = aacSampleRateFor(audioTracks.empty() ? 0 : audioTracks.front()->format().sampleRate);
    // The renderer is built even without audio, but it is read only when hasAudio.
    AudioRenderer sound(*m_asset, m_audioMix, rate, range.start);
    if (hasAudio)
        audioSettings = MovieWriter::AudioSettings{rate, m_preset.audioBitRate};

    // QuickTimeMovie and AppleM4A map to their own containers; every other type maps to MPEG-4.
    const auto container = *m_fileType == FileType::QuickTimeMovie
        ? MovieWriter::Container::QuickTime
        : (*m_fileType == FileType::AppleM4A ? MovieWriter::Container::M4A
                                             : MovieWriter::Container::Mpeg4);
    QString error;
    auto writer = MovieWriter::create(
        partialPath, container, m_fastStart, videoSettings, audioSettings, &error);
    // The queue is closed first, so a driver blocked in push gets false and can stop. Then the
    // driver is stopped.
    if (!writer) {
        queue.close();
        if (driver)
            driver->stop();
        return fail(error);
    }

    // Total sound frames for the range: 10.033 s at 48000 Hz gives 481600.
    const int64_t totalSamples
        = static_cast<int64_t>(std::llround(range.duration.seconds() * rate));
    int64_t samplesWritten = 0;
    std::vector<float> mix(static_cast<size_t>(kAudioChunk) * AudioRenderer::kChannels);
    QString soundError;
    // Writes the mixed sound up to `until` samples.
    auto writeAudioUntil = [&](int64_t until) {
        // Capped at the range's total, so a target a second past the last frame never writes sound
        // beyond the range.
        until = std::min(until, totalSamples);
        while (hasAudio && samplesWritten < until) {
            // At most kAudioChunk frames per step; 10000 frames left go out as 4096, 4096 and
            // 1808.
            const int n = static_cast<int>(std::min<int64_t>(kAudioChunk, until - samplesWritten));
            sound.read(mix.data(), n);
            // A read error from the renderer stops the sound with its message, and this chunk is
            // not written.
            if (const QString failed = sound.error(); !failed.isEmpty()) {
                soundError = QStringLiteral("the sound cannot be read: %1").arg(failed);
                return false;
            }
            if (!writer->writeAudio(mix.data(), n, &soundError))
                return false;
            samplesWritten += n;
            // With video, progress follows the frames instead.
            if (!hasVideo)
                m_progress = static_cast<float>(samplesWritten) / totalSamples;
            // The cancel flag is checked after each chunk, so a cancel takes effect within one
            // chunk.
            if (m_cancelled)
                return false;
        }
        return true;
    };

    if (hasVideo) {
        const QImage overlayPicture
            = composedOverlay(*driver->videoComposition(), driver->renderSize());
        std::optional<video::PictureOverlay> overlay;
        const int64_t totalFrames = driver->frameCount(range);
        int64_t written = 0;
        bool ok = true;
        // The sound is mixed and encoded beside the pictures, up to a second ahead of them.
        std::optional<PacedSoundThread> pacedSound;
        // writeAudioUntil captures locals by reference, so pacedSound is reset below while they
        // still exist.
        if (hasAudio)
            pacedSound.emplace(writeAudioUntil);
        while (ok) {
            // Nothing comes back at the end of the run, after a close, or when cancelled while
            // waiting.
            auto frame = queue.pop(m_cancelled);
            if (!frame || m_cancelled)
                break;
            // A cancelled or failed frame, or one without a buffer, fails the export with that
            // frame's time.
            if (frame->outcome != AsynchronousVideoCompositionRequest::Outcome::Composed
                || !frame->buffer) {
                error = frame->error.isEmpty()
                    ? QStringLiteral("the frame at %1 s was cancelled").arg(frame->time.seconds())
                    : QStringLiteral("the frame at %1 s failed: %2")
                          .arg(frame->time.seconds())
                          .arg(frame->error);
                ok = false;
                break;
            }
            // The overlay is made for the first frame's size, which every frame shares.
            if (!overlayPicture.isNull() && !overlay)
                overlay.emplace(overlayPicture, frame->buffer->width(), frame->buffer->height());
            if (overlay)
                overlay->blend(*frame->buffer);
            // After a failed write, the loop ends at its next check of ok; the frame still counts
            // as written.
            ok = writer->writeVideo(*frame->buffer, &error);
            ++written;
            // Frames carry progress only up to 0.99; 1 is set only after the rename. For example,
            // 150 of 301 frames gives 0.493.
            m_progress = static_cast<float>(written) / std::max<int64_t>(totalFrames, 1) * 0.99f;
            // shown is the end of this frame on the output's timeline. allow() lets the sound run
            // a second further: for a frame at 5 s with 1/30 s steps at 48000 Hz, that is 241600 +
            // 48000 = 289600.
            const MediaTime shown
                = frame->time - range.start + driver->videoComposition()->frameDuration;
            if (pacedSound) {
                pacedSound->allow(std::llround(shown.seconds() * rate) + rate);
                if (pacedSound->failed()) {
                    error = soundError;
                    ok = false;
                }
            }
        }
        // The queue is closed before the driver stops, so a driver blocked on a full queue is
        // released.
        queue.close();
        driver->stop();
        // The paced sound is asked to finish only when the frames all went well and nothing was
        // cancelled.
        if (pacedSound && ok && !m_cancelled && !pacedSound->finish(totalSamples)) {
            error = soundError;
            ok = false;
        }
        // The paced sound is destroyed here, before writeAudioUntil is called directly below.
        pacedSound.reset();
        if (m_cancelled)
            return Status::Cancelled;
        if (!ok)
            return fail(error);
        // Fewer frames than the range holds is a failure, even with no error reported.
        if (written < totalFrames)
            return fail(
                QStringLiteral("only %1 of %2 frames were made").arg(written).arg(totalFrames));
    }
    // For a sound-only export all the sound is written here; with video, only whatever is left
    // short of the total.
    if (!writeAudioUntil(totalSamples))
        return m_cancelled ? Status::Cancelled : fail(soundError);
    if (m_cancelled)
        return Status::Cancelled;
    // The file counts as Completed only once the writer's finish succeeds.
    if (!writer->finish(&error))
        return fail(error);
    return Status::Completed;
}

} // namespace media
