#include "editor/SourceFlow.h"

#include "editor/CaptureViewController.h"
#include "editor/DubFlow.h"
#include "editor/FrameFilters.h"
#include "editor/ToolHostFlow.h"
#include "engine/EditCmdHistory.h"
#include "platform/core/ConsoleLog.h"
#include "platform/media/Asset.h"
#include "platform/ui/AlertView.h"

SourceFlow::SourceFlow(CaptureViewController &screen)
    : m_screen(screen)
{
}

void SourceFlow::initdefault(const QString &path)
{
    m_url = QUrl::fromLocalFile(path);
    m_asset = media::Asset::fromFile(path);
    m_orgasset = m_asset;
    m_sourcemp4 = m_url.toLocalFile();
    m_org = 1;
    m_canplay = 0;
}

std::shared_ptr<VideoItem> SourceFlow::goitem()
{
    const std::shared_ptr<VideoItem> item
        = m_screen.cmd()->applycmdVideo2_ss(m_asset, core::Size{0, 0});
    cacheItemWithRecord(item, nullptr);
    return item;
}

void SourceFlow::loadURL()
{
    m_screen.pausePlayer();
    // A file that is not a playable video would leave the screen with nothing to show and the
    // edits of the old one gone: the current source stays, and the user is told.
    const std::shared_ptr<media::Asset> asset = media::Asset::fromFile(m_url.toLocalFile());
    if (asset->status() == media::Asset::Status::Failed
        || asset->tracksWithMediaType(media::MediaType::Video).empty()) {
        m_url = QUrl::fromLocalFile(m_asset->path());
        ui::AlertView::showMessage(QStringLiteral("Video"),
            QStringLiteral("The file cannot be opened as a video."), QStringLiteral("OK"));
        return;
    }
    m_asset = asset;
    m_orgasset = asset;
    m_org = 1;
    m_canplay = 0;
    m_screen.toolHost().clearEdits();
    m_screen.dub().clearDubs();
    const ColorParam record = m_screen.cp();
    rebuildPlayItem(&record);
    m_screen.setUpSC();
}

void SourceFlow::rebuildPlayItem(const ColorParam *record)
{
    const std::shared_ptr<VideoItem> item
        = m_screen.cmd()->applycmdVideo2_ss(m_asset, core::Size{0, 0});
    cacheItemWithRecord(item, record);
    m_screen.vview()->switchAss3(item);
}

void SourceFlow::replaceAsset(std::shared_ptr<media::Asset> asset)
{
    m_asset = std::move(asset);
    m_org = 1;
    m_canplay = 0;
}

void SourceFlow::setUpSC()
{
    if (VScrubber *scrubber = m_screen.sc())
        scrubber->setupWhenLoaded(m_asset);
}

void SourceFlow::canStartPlaying(SLVideoView *)
{
    core::consoleLog(QStringLiteral("Can play now"));
    m_canplay = 1;
    m_screen.dub().playerCanPlay();
}
