#include "editor/ExportFlow.h"

#include "editor/FrameFilters.h"
#include "editor/MainScreen.h"
#include "editor/MainScreenFlows.h"
#include "editor/ProgressHUD.h"
#include "editor/SLVideoView.h"
#include "editor/SourceFlow.h"
#include "editor/ToolHostFlow.h"
#include "editor/VScrubber.h"
#include "engine/EditCmdHistory.h"
#include "engine/ExportWithProgress.h"
#include "platform/core/Paths.h"
#include "platform/core/StringTable.h"
#include "platform/media/ExportSession.h"
#include "platform/media/Player.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/HudView.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {

QString presetForQuality(int quality)
{
    switch (quality) {
    case 1:
        return media::ExportPreset::MediumQuality;
    case 2:
        return media::ExportPreset::LowQuality;
    default:
        return media::ExportPreset::HighestQuality;
    }
}

} // namespace

ExportFlow::ExportFlow(MainScreen &screen, MainScreenFlows &flows)
    : m_screen(screen)
    , m_flows(flows)
{
}

void ExportFlow::saveVideoAs2_length_quality_complete(
    core::Size size, float length, int quality, ExportCompletion completion)
{
    const std::shared_ptr<media::Asset> asset = m_flows.sourceFlow().asset();
    // Without pictures there is nothing a share target could take.
    if (!asset || asset->tracksWithMediaType(media::MediaType::Video).empty()) {
        showVideoAlert(QStringLiteral("This video has no pictures to share."));
        return;
    }
    // Without the private working folder the export would land in the root folder.
    const QString folder = core::temporaryDirectory();
    if (folder.isEmpty()) {
        showExportFailedAlert();
        return;
    }
    removeOutFile();
    // The player's decoder and frames would stand idle beside the export's under the HUD, and
    // the strip's thumbnail job, decoding the whole clip, would hold as much again.
    m_screen.pausePlayer();
    if (m_screen.vview() && m_screen.vview()->player())
        m_screen.vview()->player()->releaseIdleDecoder();
    if (VScrubber *strip = m_screen.sc())
        strip->pauseThumbnails();
    const QString time
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss"));
    m_outmp4 = QStringLiteral("%1/out_%2.mp4").arg(folder, time);
    EditCmdHistory *history = m_screen.cmd();
    const std::shared_ptr<VideoItem> item = history->applycmdVideo2_ss(asset, size);
    // The file carries what the player shows over the video: the canvas and the logo.
    item->layOverlaysForExport();
    // The export's frames go through a chain of their own: the preview's stays as it is.
    useOwnFilterChainWithRecord(item, history->lastColorParam());
    saveVideoAs_item_s2_length_quality_complete(
        m_outmp4, item, size, length, quality, std::move(completion));
}

void ExportFlow::saveVideoAs_item_s2_length_quality_complete(const QString &path,
    const std::shared_ptr<VideoItem> &item, core::Size size, float length, int quality,
    ExportCompletion completion)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);

    ui::HudView *hud = ProgressHUD::sharedHUD();
    ProgressHUD::ssView(m_screen.view());
    hud->setMode(ui::HudView::Mode::DeterminateHorizontalBar);
    hud->setLabelText(core::localizedString(QStringLiteral("Rendering...")));
    hud->setProgress(0);
    hud->show(true);

    item->videoComposition->frameDuration = core::MediaTime{1, 30};
    const std::shared_ptr<media::ExportSession> session
        = media::ExportSession::create(item->ass, presetForQuality(quality));
    if (length > 1 && float(item->ass->duration().seconds()) > length)
        session->setTimeRange(
            core::TimeRange{core::MediaTime::zero(), core::MediaTime::fromSeconds(length, 600)});
    session->setVideoComposition(item->videoComposition);
    session->setAudioMix(item->audioMix);
    session->setOutputURL(path);
    session->setOutputFileType(media::ExportSession::FileType::Mpeg4);
    session->setShouldOptimizeForNetworkUse(true);
    // A target that asks for a size (Vine's square) gets it at every quality; the quality
    // then sets the compression alone.
    session->setKeepsRenderSize(size.width != 0);
    m_exportSession = session;

    // The user may stop a long export; what they stopped is no failure to tell them about.
    auto stoppedByUser = std::make_shared<bool>(false);
    hud->setCancelAction(core::localizedString(QStringLiteral("Cancel")), [session, stoppedByUser] {
        *stoppedByUser = true;
        session->cancelExport();
    });

    QPointer<MainScreen> screen(&m_screen);
    const bool sized = size.width != 0;
    auto tick = [screen, this] {
        if (screen)
            updateProgress();
    };
    auto finished = [screen, this, session, sized, stoppedByUser,
                        completion = std::move(completion)](bool complete) {
        if (!screen)
            return;
        ProgressHUD::sharedHUD()->hide(true);
        if (VScrubber *strip = screen->sc())
            strip->resumeThumbnails();
        // A failed or cancelled export reaches no target; the user hears that it failed unless
        // they stopped it themselves.
        if (complete && completion)
            completion(0, session->error());
        else if (!complete && !*stoppedByUser)
            showExportFailedAlert();
        // The export's item replaced the process-wide edit transform: the play item is
        // rebuilt after a sized export, whose transform differs.
        if (sized)
            m_flows.toolHostFlow().applyParam(screen->cmd()->lastColorParam());
    };
    exportWithProgress(session, std::move(tick), std::move(finished));
}

void ExportFlow::removeOutFile()
{
    // Without the private working folder there are no earlier exports; an empty path would
    // name the current folder.
    const QString folder = core::temporaryDirectory();
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.size() > 4 && name.startsWith(QLatin1String("out")))
            QFile::remove(dir.filePath(name));
    }
}

void ExportFlow::updateProgress()
{
    if (m_exportSession)
        ProgressHUD::sharedHUD()->setProgress(m_exportSession->progress());
}

void showVideoAlert(const QString &message)
{
    ui::AlertView::showMessage(QStringLiteral("Video"), message, QStringLiteral("OK"));
}

void showExportFailedAlert()
{
    showVideoAlert(QStringLiteral("Cannot export video, the export failed."));
}
