/*
 * Tracks the editor's working asset, its original as loaded, and the load in flight. loadURL reads
 * the file at m_url off the main thread, and m_loading works as a token: only the load it still
 * names is applied, and cancelling or finishing clears it. An applied load replaces both assets,
 * clears the tool edits and dubs, rebuilds the play item and scrubber, and emits sourceLoaded.
 * Every new asset sets org to 1 and canplay to 0 until the player reports it can play.
 */
#include "editor/SourceFlow.h"

#include "editor/DubFlow.h"
#include "editor/FrameFilters.h"
#include "editor/MainScreen.h"
#include "editor/MainScreenFlows.h"
#include "editor/ProgressHUD.h"
#include "editor/SLVideoView.h"
#include "editor/ToolHostFlow.h"
#include "editor/VScrubber.h"
#include "engine/EditCmdHistory.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/StringTable.h"
#include "platform/media/Asset.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/HudView.h"

#include <QPointer>

SourceFlow::SourceFlow(MainScreen &screen, MainScreenFlows &flows)
    : m_screen(screen)
    , m_flows(flows)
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
    // Unlike rebuildPlayItem, this caches the item with no record and does not hand it to the
    // player.
    const std::shared_ptr<VideoItem> item
        = m_screen.cmd()->applycmdVideo2_ss(m_asset, core::Size{0, 0});
    cacheItemWithRecord(item, nullptr);
    return item;
}

void SourceFlow::loadURL()
{
    m_screen.pausePlayer();
    const std::shared_ptr<media::Asset> asset = media::Asset::fromFile(m_url.toLocalFile());
    // A newer load replaces one still running, whose end is then ignored.
    m_loading = asset;
    showLoadingHUD();
    QPointer<MainScreen> screen(&m_screen);
    // The load's callback hops to the main queue and runs assetLoaded only while the screen
    // exists.
    asset->loadValuesAsynchronously([screen, this, asset] {
        core::mainQueue().async([screen, this, asset] {
            if (screen)
                assetLoaded(asset);
        });
    });
}

void SourceFlow::showLoadingHUD()
{
    ui::HudView *hud = ProgressHUD::sharedHUD();
    ProgressHUD::ssView(m_screen.view());
    hud->setMode(ui::HudView::Mode::Indeterminate);
    hud->setLabelText(core::localizedString(QStringLiteral("Loading...")));
    QPointer<MainScreen> screen(&m_screen);
    hud->setCancelAction(core::localizedString(QStringLiteral("Cancel")), [screen, this] {
        if (screen)
            cancelLoad();
    });
    hud->show(true);
}

void SourceFlow::cancelLoad()
{
    if (!m_loading)
        return;
    // The background read cannot be stopped; its end finds nothing waiting for it.
    m_url = QUrl::fromLocalFile(m_orgasset->path());
    finishLoad(false);
}

void SourceFlow::assetLoaded(const std::shared_ptr<media::Asset> &asset)
{
    // A stale load, or one cancelled since (m_loading cleared), fails the pointer comparison and
    // is dropped.
    if (!asset || asset != m_loading)
        return;
    // A file that is not a playable video would leave the screen with nothing to show and the
    // edits of the old one gone: the current source stays, and the user is told.
    if (asset->status() == media::Asset::Status::Failed
        || asset->tracksWithMediaType(media::MediaType::Video).empty()) {
        m_url = QUrl::fromLocalFile(m_orgasset->path());
        finishLoad(false);
        ui::AlertView::showMessage(QStringLiteral("Video"),
            QStringLiteral("The file cannot be opened as a video."), QStringLiteral("OK"));
        return;
    }
    m_asset = asset;
    m_orgasset = asset;
    m_org = 1;
    m_canplay = 0;
    m_flows.toolHostFlow().clearEdits();
    m_flows.dubFlow().clearDubs();
    // The colour record is read after the edits are cleared, so the rebuilt item takes the record
    // as it stands then.
    const ColorParam record = m_flows.toolHostFlow().cp();
    rebuildPlayItem(&record);
    setUpSC();
    // sourceLoaded(true) comes last, once the play item and the scrubber are in place.
    finishLoad(true);
}

void SourceFlow::finishLoad(bool loaded)
{
    m_loading.reset();
    ProgressHUD::sharedHUD()->hide(true);
    emit m_screen.sourceLoaded(loaded);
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
    // When the screen has no scrubber, nothing is set up.
    if (VScrubber *scrubber = m_screen.sc())
        scrubber->setupWhenLoaded(m_asset);
}

void SourceFlow::canStartPlaying(SLVideoView *)
{
    core::consoleLog(QStringLiteral("Can play now"));
    m_canplay = 1;
    m_flows.dubFlow().playerCanPlay();
}
