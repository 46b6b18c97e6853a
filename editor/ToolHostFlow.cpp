#include "editor/ToolHostFlow.h"

#include "editor/CaptureLayout.h"
#include "editor/MainItemBar.h"
#include "editor/MainScreen.h"
#include "editor/MainScreenFlows.h"
#include "editor/SLVideoView.h"
#include "editor/SideFlow.h"
#include "editor/SourceFlow.h"
#include "editor/TrimFlow.h"
#include "editor/VScrubber.h"
#include "editor/VideoToolBase.h"
#include "editor/WorkingStill.h"
#include "engine/EditCmd.h"
#include "engine/EditCmdHistory.h"
#include "engine/ORVGLView.h"
#include "engine/OverCache.h"
#include "engine/StillWithColors.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/QtGeometry.h"
#include "platform/core/StringTable.h"
#include "platform/gpu/ImageView.h"
#include "platform/media/Player.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Palette.h"

#include <QPointer>

ToolHostFlow::ToolHostFlow(
    MainScreen &screen, MainScreenFlows &flows, MainScreenFactories factories)
    : m_screen(screen)
    , m_flows(flows)
    , m_factories(std::move(factories))
{
}

ToolHostFlow::~ToolHostFlow() = default;

bool ToolHostFlow::movesOverlays(const EditCmd &cmd)
{
    return (cmd.cmdtype & (EditCmd::kCrop | EditCmd::kTransform | EditCmd::kCanvas)) != 0;
}

int ToolHostFlow::barButtonClicked_ptr_index(QKTabBar *, int64_t ptr, int)
{
    pauseForTool();
    switch (ptr) {
    case MainItemTag::kSettings:
        m_flows.sideFlow().settings();
        break;
    case MainItemTag::kMore:
        m_flows.sideFlow().ongift();
        break;
    default:
        if (!m_factories.colorTool)
            break;
        if (std::unique_ptr<VideoToolBase> tool = m_factories.colorTool(ptr, &m_screen))
            setTool(std::move(tool));
        break;
    }
    return 0;
}

void ToolHostFlow::pauseForTool()
{
    m_screen.pausePlayer();
    // Just paused, the player makes its picture again; the tool's still follows once it shows.
    const SLVideoView *view = m_screen.vview();
    if (!view || !view->player() || !view->player()->isSettling())
        return;
    QObject::connect(
        view->player(), &media::Player::frameChanged, &m_screen, [this] { goup(); },
        Qt::SingleShotConnection);
}

void ToolHostFlow::setTool(std::unique_ptr<VideoToolBase> tool)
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

void ToolHostFlow::swapToolBarWithEditting(bool editing)
{
    m_screen.swapMenuViewWithEditting(editing);
    swapPreviewWithEditting(editing);
    ui::NavigationBar *bar = m_screen.bar();
    if (!m_currentTool) {
        bar->popNavigationItem(true);
        return;
    }
    // A tool that replaces another takes over its title bar rather than stacking a second one.
    if (bar->items().size() > 1)
        bar->popNavigationItem(false);
    auto *item = new ui::NavigationItem(m_currentTool->toolname());
    auto *apply = new ui::BarButtonItem(
        core::localizedString(QStringLiteral("Apply")), ui::BarButtonItem::Style::Done);
    apply->setTintColor(ui::palette::skyBlue());
    QObject::connect(apply, &ui::BarButtonItem::triggered, &m_screen, [this] { oneditapply(); });
    auto *cancel = new ui::BarButtonItem(core::localizedString(QStringLiteral("Cancel")));
    QObject::connect(cancel, &ui::BarButtonItem::triggered, &m_screen, [this] { oneditcancel(); });
    item->setRightBarButtonItem(apply);
    item->setLeftBarButtonItem(cancel);
    bar->pushNavigationItem(item, true);
}

void ToolHostFlow::swapPreviewWithEditting(bool editing)
{
    gpu::ImageView *previewGPU = m_screen.previewGPU();
    SLVideoView *player = m_screen.vview();
    ui::ImageView *previewImg = m_screen.previewImg();
    if (!editing) {
        previewGPU->setGeometry(player->geometry());
        player->show();
        previewGPU->hide();
        previewImg->hide();
        // The still is made again when a tool opens: its full-size pictures need not stay,
        // and beside an export of a 4K video they cost a hundred MB.
        m_preview = QImage();
        previewImg->setImage(QImage());
        previewGPU->clear();
        return;
    }
    updatepreview();
    player->hide();
    // An earlier tool's picture must not show around this tool's still: a colour tool sends
    // its own.
    previewGPU->clear();
    previewGPU->show();
    previewGPU->raise();
    m_screen.bar()->raise();
    m_prc = CaptureLayout::toolPreview(ui::Device::current().bounds, m_currentTool->barheight());
    m_isc = core::Size{double(m_preview.width()), double(m_preview.height())};
    showStill();
    previewImg->setGeometry(core::toQRect(m_prc));
    ui::Animation::animate(0.3, {ui::AnimationChange::frame(previewGPU, core::toQRect(m_prc))});
}

void ToolHostFlow::oneditapply()
{
    m_steps.run([this](EditSteps::Done done) {
        // Apply with no open tool has nothing to record.
        if (!m_currentTool)
            return done();
        const std::shared_ptr<EditCmd> cmd = m_currentTool->nowCmd();
        const QImage before = m_preview;
        recordCmd(cmd, [this, cmd, before, done] {
            if (cmd)
                showEditedStill(before, *cmd);
            setTool(nullptr);
            done();
        });
    });
}

void ToolHostFlow::showEditedStill(const QImage &before, const EditCmd &cmd)
{
    ORVGLView *view = m_screen.glView();
    if (!view || before.isNull())
        return;
    // A crop or a turn is drawn into the still the tool worked on; other edits leave the
    // picture as it was, and the canvas and the logo lie over the view.
    QImage picture = before;
    if (cmd.cmdtype & (EditCmd::kCrop | EditCmd::kTransform)) {
        EditCmdHistory only;
        only.cmdlist.push_back(std::make_shared<EditCmd>(cmd));
        picture = only.applycmd(before);
    }
    const QImage frame = m_screen.cmd()->frameOfStill(
        picture, m_flows.sourceFlow().asset().get(), view->pixelSize());
    view->showPicture(stillWithColors(frame, m_cp));
}

void ToolHostFlow::oneditcancel()
{
    setTool(nullptr);
}

void ToolHostFlow::doCmd(std::shared_ptr<EditCmd> cmd)
{
    m_steps.run([this, cmd](EditSteps::Done done) { recordCmd(cmd, std::move(done)); });
}

void ToolHostFlow::recordCmd(const std::shared_ptr<EditCmd> &cmd, std::function<void()> then)
{
    if (!cmd)
        return then();
    m_screen.cmd()->doCmd(cmd);
    updateUndoRedo();
    fitOverlays(movesOverlays(*cmd), [this, cmd, then] {
        // Every recorded command rebuilds the play item, so the preview never shows a stale
        // edit; a colour command also brings its record.
        const ColorParam record = cmd->cmdtype == EditCmd::kColor ? cmd->cp : m_cp;
        applyParam(&record);
        then();
    });
}

void ToolHostFlow::fitOverlays(bool moved, std::function<void()> then)
{
    if (moved)
        m_flows.trimFlow().fixCmd(std::move(then));
    else
        then();
}

void ToolHostFlow::applyParam(const ColorParam *p)
{
    m_cp = p ? *p : ColorParam{};
    m_flows.sourceFlow().rebuildPlayItem(p);
    gotime(m_screen.sc()->curTime());
}

void ToolHostFlow::undo()
{
    m_screen.pausePlayer();
    m_steps.run(
        [this](EditSteps::Done done) { afterStep(m_screen.cmd()->undo(), std::move(done)); });
}

void ToolHostFlow::redo()
{
    m_screen.pausePlayer();
    m_steps.run(
        [this](EditSteps::Done done) { afterStep(m_screen.cmd()->redo(), std::move(done)); });
}

void ToolHostFlow::afterStep(const std::shared_ptr<EditCmd> &step, std::function<void()> then)
{
    // Undoing or redoing a trim changes the working video itself, so it is rebuilt from the
    // source before the play item, and the scrubber shows the new length.
    const bool trimmed = step && step->cmdtype == EditCmd::kTrim;
    if (trimmed)
        m_flows.trimFlow().fixAss();
    fitOverlays(step && movesOverlays(*step), [this, trimmed, then] {
        applyParam(m_screen.cmd()->lastColorParam());
        if (trimmed)
            m_flows.sourceFlow().setUpSC();
        updateUndoRedo();
        then();
    });
}

void ToolHostFlow::clearEdits()
{
    m_screen.cmd()->clear();
    updateUndoRedo();
    m_cp = ColorParam{};
}

void ToolHostFlow::updateUndoRedo()
{
    m_screen.undobtn()->setEnabled(m_screen.cmd()->canUndo());
    m_screen.redobtn()->setEnabled(m_screen.cmd()->canRedo());
}

void ToolHostFlow::updatepreview()
{
    m_preview = stillPicture();
}

void ToolHostFlow::gotime(float seconds)
{
    if (SLVideoView *player = m_screen.vview())
        player->seekToTime(seconds);
    // The frame the seek renders refreshes the still; the hook runs on the rendering thread,
    // so it only hands the refresh to the main queue.
    QPointer<MainScreen> screen(&m_screen);
    OverCache::sharedCache()->doWhenRender([screen, this] {
        core::mainQueue().async([screen, this] {
            if (screen)
                goup();
        });
    });
}

void ToolHostFlow::goup()
{
    if (m_screen.previewGPU()->isHidden())
        return;
    updatepreview();
    // The tools that work on the still's image view see the new frame too.
    showStill();
    if (m_currentTool)
        m_currentTool->updateImage(m_preview);
}

void ToolHostFlow::showStill()
{
    m_screen.previewImg()->setImage(stillWithColors(m_preview, m_cp));
}

QImage ToolHostFlow::stillPicture() const
{
    // The cache's frame was rendered through every edit already: only the canvas around the
    // picture comes off. Drawing the crops and turns into it again would repeat them.
    const EditCmdHistory &history = *m_screen.cmd();
    const SLVideoView *view = m_screen.vview();
    const media::Player *player = view ? view->player() : nullptr;
    const QImage frame = OverCache::sharedCache()->getImage();
    if (!frame.isNull()) {
        QImage still = history.stillOfFrame(frame, m_flows.sourceFlow().asset().get());
        // Just paused, the cache's newest frame may be one the run made ahead of the picture:
        // until the paused picture comes, and the still with it, the tool shows none rather
        // than another frame. Reading the video's own picture instead would hold the main
        // thread a tenth of a second or more.
        if (!still.isNull() && player && player->isSettling())
            still.fill(Qt::black);
        if (!still.isNull())
            return still;
    }
    // Until the newest item's first frame is rendered (just after an Apply), and where the
    // canvas cut part of the picture off the frames, the still is the video's own picture
    // where the player stands with the crops and turns drawn into it, so a tool starts from
    // the whole picture the edit shows.
    const core::MediaTime now = player ? player->currentTime() : core::MediaTime::zero();
    QImage picture
        = workingPictureAt(m_flows.sourceFlow().asset(), now.isValid() ? now.seconds() : 0);
    if (picture.isNull()) {
        const core::Size size = EditCmdHistory::assSize(m_flows.sourceFlow().asset().get());
        picture = QImage(int(size.width), int(size.height), QImage::Format_RGB32);
        picture.fill(Qt::white);
    }
    return history.applycmd(picture);
}
