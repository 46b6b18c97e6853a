/*
 * Joins the recorded takes end to end into one movie and exports it.
 * saveVideoWithCompletionBlock_completion lays each take's video on a composition, and its sound
 * when there is a track for it. It sizes and centres the picture from the first take through
 * mergeLayout, then starts an export to "merge.mov" while a timer pings the delegate's progress.
 * The export's end comes back on the main thread to exportDidFinish_withCompletionBlock, which
 * deletes the takes' files, empties the list and calls the completion.
 */
#include "screens/camera/CaptureManager.h"

#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Paths.h"
#include "platform/media/LayerTransformCompositor.h"
#include "platform/media/MutableComposition.h"
#include "platform/media/MutableVideoComposition.h"
#include "screens/camera/MergeLayout.h"

#include <QDir>

namespace {

// The delegate's progress is pinged ten times a second while the export runs.
constexpr int kProgressIntervalMs = 100;

} // namespace

void CaptureManager::saveVideoWithCompletionBlock_completion(int mode, Completion completion)
{
    if (m_assets.empty())
        return;
    auto composition = media::MutableComposition::create();
    auto videoTrack = composition->addMutableTrack(media::MediaType::Video);
    // Stays null when the first take has no audio; then no take's sound is merged, even where
    // later takes have some.
    std::shared_ptr<media::MutableCompositionTrack> audioTrack;
    if (!m_assets.front()->tracksWithMediaType(media::MediaType::Audio).empty())
        audioTrack = composition->addMutableTrack(media::MediaType::Audio);

    core::MediaTime cursor = core::MediaTime::zero();
    MergeLayout layout;
    core::AffineTransform takeTransform;
    // For takes of 3 s and 2 s, they go in at 0 s and 3 s, and the cursor ends at 5 s, the merged
    // length.
    for (size_t i = 0; i < m_assets.size(); ++i) {
        const media::Asset &take = *m_assets[i];
        const auto videos = take.tracksWithMediaType(media::MediaType::Video);
        // A take without video ends the merge at once: any progress timer still held is deleted,
        // the reason is reported and the completion gets false. Unlike after an export, the takes
        // and their files are kept.
        if (videos.empty()) {
            if (m_exportProgressBarTimer)
                m_exportProgressBarTimer->deleteLater();
            m_exportProgressBarTimer = nullptr;
            reportSaveFailure(take.status() == media::Asset::Status::Failed
                    ? QStringLiteral("the take cannot be read: %1").arg(take.errorString())
                    : QStringLiteral("the take has no pictures"));
            completion(false, QUrl());
            return;
        }
        const core::TimeRange range{core::MediaTime::zero(), take.duration()};
        // Each take goes in whole, from its own zero, at the end of what was merged before it.
        videoTrack->insertTimeRange(range, *videos.front(), cursor);
        const auto audios = take.tracksWithMediaType(media::MediaType::Audio);
        if (!audios.empty() && audioTrack)
            audioTrack->insertTimeRange(range, *audios.front(), cursor);
        // Only the first take sets the turn and the render size; later takes are laid out with
        // them too.
        if (i == 0) {
            takeTransform = videos.front()->preferredTransform();
            layout = mergeLayout(videos.front()->naturalSize(), takeTransform, mode);
        }
        cursor = cursor + take.duration();
    }
    // The centring comes after the take's own turn, so it moves the picture as shown, as
    // mergeLayout measured it.
    videoTrack->setPreferredTransform(core::concat(takeTransform, layout.centring));
    for (const QString &note : layout.notes)
        core::consoleLog(note);

    auto instruction = std::make_shared<media::VideoCompositionInstruction>();
    // One instruction spans the whole merged length, so a single transform holds for every take.
    instruction->timeRange = {core::MediaTime::zero(), cursor};
    core::consoleLog(QString::asprintf("\nInstruction vtemp's time range is %f %f",
        instruction->timeRange.start.seconds(), instruction->timeRange.duration.seconds()));
    auto layer = std::make_shared<media::VideoCompositionLayerInstruction>(videoTrack->trackID());
    layer->setTransform(videoTrack->preferredTransform(), core::MediaTime::zero());
    instruction->layerInstructions.push_back(layer);
    auto videoComposition = std::make_shared<media::MutableVideoComposition>();
    videoComposition->instructions.push_back(instruction);
    videoComposition->renderSize = layout.renderSize;
    // One frame each 1/30 s, that is 30 frames a second.
    videoComposition->frameDuration = {1, 30};
    videoComposition->setCustomVideoCompositorClass<media::LayerTransformCompositor>();

    const QString output = QDir(core::temporaryDirectory()).filePath(QStringLiteral("merge.mov"));
    // An earlier merge at this path is removed before the export writes there.
    removeFile(output);

    auto session = media::ExportSession::create(composition, media::ExportPreset::HighestQuality);
    session->setOutputURL(output);
    session->setOutputFileType(media::ExportSession::FileType::QuickTimeMovie);
    session->setShouldOptimizeForNetworkUse(true);
    session->setVideoComposition(videoComposition);
    // Held while it runs, so exportSession() reaches it; cleared when it ends.
    m_exportSession = session;

    auto *timer = new QTimer(this);
    timer->setInterval(kProgressIntervalMs);
    connect(timer, &QTimer::timeout, this, [this] {
        if (m_delegate)
            m_delegate->updateProgress();
    });
    timer->start();
    m_exportProgressBarTimer = timer;

    // The export ends on another thread; its end is posted to the main queue and dropped there if
    // the manager is gone by then.
    QPointer<CaptureManager> self(this);
    session->exportAsynchronously([self, session, completion] {
        core::mainQueue().async([self, session, completion] {
            if (!self)
                return;
            if (self->m_exportProgressBarTimer)
                self->m_exportProgressBarTimer->deleteLater();
            self->m_exportProgressBarTimer = nullptr;
            self->exportDidFinish_withCompletionBlock(session, completion);
        });
    });
}

void CaptureManager::exportDidFinish_withCompletionBlock(
    const std::shared_ptr<media::ExportSession> &session, const Completion &completion)
{
    // Takes with a path have their files deleted and the list is emptied before the status is
    // looked at; the delegate's progress goes before the completion runs.
    m_exportSession = nullptr;
    for (const auto &take : m_assets)
        if (!take->path().isEmpty())
            removeFile(take->path());
    m_assets.clear();
    if (m_delegate)
        m_delegate->removeProgress();
    // A failed or cancelled merge is told with its reason, and its completion called too; its
    // take is gone either way.
    if (session->status() == media::ExportSession::Status::Completed) {
        completion(true, QUrl::fromLocalFile(session->outputURL()));
        return;
    }
    // A cancel is reported with its own reason; any other failure reports the export's error text.
    reportSaveFailure(session->status() == media::ExportSession::Status::Cancelled
            ? QStringLiteral("the merge was cancelled")
            : session->error());
    completion(false, QUrl());
}
