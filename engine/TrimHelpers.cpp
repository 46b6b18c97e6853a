/*
 * Builds compositions that keep or cut out a range, in seconds, of an asset's first audio and
 * video tracks, exports such audio as M4A, and replays an edit history's trim commands. Times
 * become media times at timescale 600. Every range is checked by rangeProblem first, whose message
 * goes both to the log and to `why`; applyRangeRule then lays the kept spans into each new track.
 * EditCmdHistory::trimAsset feeds each trim's result into the next.
 */
#include "engine/TrimHelpers.h"

#include "engine/EditCmdHistory.h"
#include "engine/EngineLog.h"
#include "engine/ExportWithProgress.h"
#include "engine/VideoReverse.h"
#include "platform/core/ConsoleLog.h"
#include "platform/media/ExportSession.h"

#include <QFile>
#include <cmath>

using core::MediaTime;
using core::TimeRange;

namespace {

constexpr int32_t kTimescale = 600;

// At 600 units per second, 1.25 s is 750 units.
MediaTime at(float seconds)
{
    return MediaTime::fromSeconds(seconds, kTimescale);
}

// Why [start, end) is no trim; empty when it is one.
QString rangeProblem(float start, float end)
{
    // NaN is checked first because every comparison with NaN is false and would pass the checks
    // below.
    if (std::isnan(start) || std::isnan(end))
        return QStringLiteral("trim ignored: a time is not a number");
    if (start < 0 || end < 0)
        return QStringLiteral("trim ignored: a time is negative");
    // Equal times fail too: an empty range is no trim.
    if (end <= start)
        return QStringLiteral("trim ignored: the end %1 s does not lie after the start %2 s")
            .arg(end)
            .arg(start);
    return {};
}

bool refuse(float start, float end, QString *why)
{
    const QString problem = rangeProblem(start, end);
    if (problem.isEmpty())
        return false;
    qCWarning(lcEngine).noquote() << problem;
    if (why)
        *why = problem;
    return true;
}

// Lays the kept media of `source` (an asset `duration` seconds long) into `track`; answers
// whether anything was meant to go in. Insertion errors leave a piece out and are not fatal.
bool applyRangeRule(media::MutableCompositionTrack &track, const media::AssetTrack &source,
    float duration, int mode, float start, float end)
{
    // Cut mode keeps [0, start) and [end, duration), the second laid right after the first:
    // duration 10, start 2, end 5 give [0, 2) at 0 and [5, 10) at 2, 7 s in all.
    if (mode != 0) {
        if (start < duration) {
            track.insertTimeRange(TimeRange::fromStartEnd(at(0), at(start)), source, at(0));
            if (end < duration)
                track.insertTimeRange(
                    TimeRange::fromStartEnd(at(end), at(duration)), source, at(start));
        } else {
            // A cut starting at or after the end removes nothing, so the whole asset stays.
            track.insertTimeRange(TimeRange::fromStartEnd(at(0), at(duration)), source, at(0));
        }
        return true;
    }
    // False tells the caller that keep mode left nothing.
    if (start >= duration)
        return false;
    // The end is clamped to the duration: duration 10, start 2, end 15 keep [2, 10) at 0.
    track.insertTimeRange(
        TimeRange::fromStartEnd(at(start), at(std::min(end, duration))), source, at(0));
    return true;
}

float secondsOf(const media::Asset &asset)
{
    return static_cast<float>(asset.duration().seconds());
}

} // namespace

std::shared_ptr<media::MutableComposition> composeTrimmedAsset(const media::Asset &video,
    const media::Asset &audio, int mode, float start, float end, QString *why)
{
    if (refuse(start, end, why))
        return nullptr;
    auto composition = media::MutableComposition::create();
    // The audio is trimmed by the audio asset's own duration; an asset without audio adds no audio
    // track.
    const auto audios = audio.tracksWithMediaType(media::MediaType::Audio);
    if (!audios.empty())
        applyRangeRule(*composition->addMutableTrack(media::MediaType::Audio), *audios.front(),
            secondsOf(audio), mode, start, end);
    const auto videos = video.tracksWithMediaType(media::MediaType::Video);
    // Without a video track the whole composition is dropped, the audio track already added with
    // it.
    if (videos.empty()) {
        if (why)
            *why = QStringLiteral("the asset has no video track");
        return nullptr;
    }
    auto track = composition->addMutableTrack(media::MediaType::Video);
    const bool added = applyRangeRule(*track, *videos.front(), secondsOf(video), mode, start, end);
    track->setPreferredTransform(videos.front()->preferredTransform());
    // Only the video decides the result; the audio's answer is ignored.
    if (!added && why)
        *why = QStringLiteral("the kept range starts at or after the end");
    return added ? composition : nullptr;
}

std::shared_ptr<media::MutableComposition> composeTrimmedAudio(
    const media::Asset &asset, int mode, float start, float end, QString *why)
{
    if (refuse(start, end, why))
        return nullptr;
    auto composition = media::MutableComposition::create();
    const auto audios = asset.tracksWithMediaType(media::MediaType::Audio);
    if (!audios.empty())
        applyRangeRule(*composition->addMutableTrack(media::MediaType::Audio), *audios.front(),
            secondsOf(asset), mode, start, end);
    return composition;
}

int exportTrimmedAudio(std::shared_ptr<const media::Asset> asset, int mode, const QString &path,
    std::function<void(float)> progress, std::function<void(bool succeeded)> completion,
    float start, float end)
{
    // The old file goes first, so it is gone even when -1 is returned.
    if (QFile::exists(path))
        QFile::remove(path);
    // A null asset also answers -1.
    auto composition = asset ? composeTrimmedAudio(*asset, mode, start, end) : nullptr;
    if (!composition)
        return -1;
    auto session = media::ExportSession::create(composition, media::ExportPreset::AppleM4A);
    session->setOutputURL(path);
    session->setOutputFileType(media::ExportSession::FileType::AppleM4A);
    session->setShouldOptimizeForNetworkUse(true);

    // Shared so the progress callback keeps it alive for the whole export.
    auto reverse = std::make_shared<VideoReverse>();
    reverse->setPerfunc(std::move(progress));
    exportWithProgress(
        session, [reverse, session] { reverse->updateProgress(*session); },
        [session, completion = std::move(completion)](bool completed) {
            // Status and error are logged before the completion runs.
            core::consoleLog(QStringLiteral("Export Status %1 %2")
                                 .arg(static_cast<int>(session->status()))
                                 .arg(session->error()));
            if (completion)
                completion(completed);
        });
    // 0 means the export started, not that it finished.
    return 0;
}

std::shared_ptr<const media::Asset> EditCmdHistory::trimAsset(
    std::shared_ptr<const media::Asset> asset) const
{
    std::shared_ptr<const media::Asset> result = asset;
    // Trim commands are replayed in list order, each on the previous result as both video and
    // audio; other commands and a null asset pass through unchanged.
    for (const auto &cmd : cmdlist) {
        if (cmd->cmdtype != EditCmd::kTrim || !result)
            continue;
        // A command whose range is no trim, or keeps nothing, leaves the result as it is.
        if (auto trimmed
            = composeTrimmedAsset(*result, *result, cmd->mode, cmd->starttm, cmd->endtm))
            result = trimmed;
    }
    return result;
}
