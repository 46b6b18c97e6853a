#include "editor/CaptureViewController.h"

#include "editor/CaptureLayout.h"
#include "editor/QKTabBar.h"
#include "engine/ColorVideoParam.h"
#include "engine/OverCache.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/StringTable.h"
#include "platform/gpu/ImageView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Palette.h"
#include "tools/ColorTools.h"
#include "tools/VideoToolBase.h"

namespace {

QRect toWidgetRect(const core::Rect &r)
{
    return QRectF(r.x(), r.y(), r.width(), r.height()).toRect();
}

} // namespace

int CaptureViewController::barButtonClicked_ptr_index(QKTabBar *, int64_t ptr, int)
{
    pausePlayer();
    switch (ptr) {
    case 6:
        settings();
        break;
    case 7:
        ongift();
        break;
    default:
        if (auto tool = createColorTool(ptr, this))
            setTool(std::move(tool));
        break;
    }
    return 0;
}

void CaptureViewController::setTool(std::unique_ptr<VideoToolBase> tool)
{
    if (!tool && !m_currentTool)
        return;
    if (m_currentTool)
        m_currentTool->cleanup();
    m_currentTool = std::move(tool);
    swapToolBarWithEditting(m_currentTool != nullptr);
    if (m_currentTool)
        m_currentTool->setup();
}

void CaptureViewController::swapToolBarWithEditting(bool editing)
{
    swapMenuViewWithEditting(editing);
    swapPreviewWithEditting(editing);
    if (!m_currentTool) {
        m_bar->popNavigationItem(true);
        return;
    }
    // A tool that replaces another takes over its title bar rather than stacking a second one.
    if (m_bar->items().size() > 1)
        m_bar->popNavigationItem(false);
    auto *item = new ui::NavigationItem(m_currentTool->toolname());
    auto *apply = new ui::BarButtonItem(
        core::localizedString(QStringLiteral("Apply")), ui::BarButtonItem::Style::Done);
    apply->setTintColor(ui::palette::skyBlue());
    connect(apply, &ui::BarButtonItem::triggered, this, &CaptureViewController::oneditapply);
    auto *cancel = new ui::BarButtonItem(core::localizedString(QStringLiteral("Cancel")));
    connect(cancel, &ui::BarButtonItem::triggered, this, &CaptureViewController::oneditcancel);
    item->setRightBarButtonItem(apply);
    item->setLeftBarButtonItem(cancel);
    m_bar->pushNavigationItem(item, true);
}

void CaptureViewController::swapMenuViewWithEditting(bool editing)
{
    if (editing)
        retabbar();
    m_tabbarDrop = editing ? CaptureLayout::kItemBarHeight : 0;
    ui::Animation::animate(
        0.3, {ui::AnimationChange::frame(m_tabbar, tabbarFrame())}, [this, editing](bool) {
            if (!editing)
                retabbar();
        });
}

void CaptureViewController::swapPreviewWithEditting(bool editing)
{
    if (!editing) {
        m_previewGPU->setGeometry(m_vview->geometry());
        m_vview->show();
        m_previewGPU->hide();
        m_previewImg->hide();
        return;
    }
    updatepreview();
    m_vview->hide();
    m_previewGPU->show();
    m_previewGPU->raise();
    m_bar->raise();
    m_prc = CaptureLayout::toolPreview(ui::Device::current().bounds, m_currentTool->barheight());
    m_isc = core::Size{double(m_preview.width()), double(m_preview.height())};
    m_previewImg->setImage(m_preview);
    m_previewImg->setGeometry(toWidgetRect(m_prc));
    ui::Animation::animate(0.3, {ui::AnimationChange::frame(m_previewGPU, toWidgetRect(m_prc))});
}

void CaptureViewController::oneditapply()
{
    // Apply with no open tool has nothing to record.
    if (!m_currentTool)
        return;
    doCmd(m_currentTool->nowCmd());
    setTool(nullptr);
}

void CaptureViewController::oneditcancel()
{
    setTool(nullptr);
}

void CaptureViewController::doCmd(std::shared_ptr<EditCmd> cmd)
{
    if (!cmd)
        return;
    m_cmd->doCmd(cmd);
    updateUndoRedo();
    // Every recorded command rebuilds the play item, so the preview never shows a stale edit;
    // a colour command also brings its record.
    if (cmd->cmdtype == 64) {
        const ColorParam record = cmd->cp;
        applyParam(&record);
    } else {
        const ColorParam record = m_cp;
        applyParam(&record);
    }
}

void CaptureViewController::applyParam(const ColorParam *p)
{
    m_cp = p ? *p : ColorParam{};
    const std::shared_ptr<VideoItem> item = m_cmd->applycmdVideo2_ss(m_asset, core::Size{0, 0});
    cacheItem(item, p);
    m_vview->switchAss3(item);
    gotime(m_sc->curTime());
}

void CaptureViewController::undo()
{
    pausePlayer();
    m_cmd->undo();
    applyParam(m_cmd->lastColorParam());
    updateUndoRedo();
}

void CaptureViewController::redo()
{
    pausePlayer();
    m_cmd->redo();
    applyParam(m_cmd->lastColorParam());
    updateUndoRedo();
}

void CaptureViewController::updateUndoRedo()
{
    m_undobtn->setEnabled(m_cmd->canUndo());
    m_redobtn->setEnabled(m_cmd->canRedo());
}

void CaptureViewController::updatepreview()
{
    m_preview = m_cmd->applycmd(stillPicture());
}

void CaptureViewController::gotime(float seconds)
{
    if (m_vview)
        m_vview->seekToTime(seconds);
    // The frame the seek renders refreshes the still; the hook runs on the rendering thread,
    // so it only hands the refresh to the main queue.
    QPointer<CaptureViewController> self(this);
    OverCache::sharedCache()->doWhenRender([self] {
        core::mainQueue().async([self] {
            if (self)
                self->goup();
        });
    });
}

void CaptureViewController::goup()
{
    if (m_previewGPU->isHidden())
        return;
    updatepreview();
    if (m_currentTool)
        m_currentTool->updateImage(m_preview);
}

void CaptureViewController::settings() { }

void CaptureViewController::ongift() { }

QImage CaptureViewController::stillPicture() const
{
    const QImage frame = OverCache::sharedCache()->getImage();
    if (!frame.isNull())
        return frame;
    const core::Size size = EditCmdHistory::assSize(m_asset.get());
    QImage picture(int(size.width), int(size.height), QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

std::size_t CaptureViewController::frameFilterCount() const
{
    return OverCache::sharedCache()->ar().size();
}

void CaptureViewController::cacheItem(const std::shared_ptr<VideoItem> &item, const ColorParam *p)
{
    OverCache::sharedCache()->cacheItem_ar(item, ColorVideoParam::createArrayWithParam(p));
}

void CaptureViewController::pausePlayer()
{
    if (m_vview)
        m_vview->pause();
}

void CaptureViewController::playEnd(SLVideoView *)
{
    pausePlayer();
    gotime(0);
    m_sc->setPlayTime(0);
}

void CaptureViewController::playUpdate(int flag)
{
    // The player layer shows the frames while playing; paused, the GL view shows the last one.
    if (m_glView)
        m_glView->setHidden(flag != 0);
}

void CaptureViewController::currentPlayerTimeLengh(double seconds)
{
    if (m_vview->isPlaying())
        m_sc->setPlayTime(float(seconds));
}

void CaptureViewController::bufferTimeLengh(double) { }

void CaptureViewController::canStartPlaying(SLVideoView *)
{
    core::consoleLog(QStringLiteral("Can play now"));
    m_canplay = 1;
}

void CaptureViewController::scrollViewWillBeginDragging()
{
    pausePlayer();
}

void CaptureViewController::scrollViewDidEndDragging_willDecelerate(bool decelerate)
{
    if (!decelerate)
        gotime(m_sc->curTime());
}

void CaptureViewController::scrollViewDidEndDecelerating()
{
    gotime(m_sc->curTime());
}
