/*
 * Presents the trim screen and turns its reports into edits. A trim becomes an edit step: it is
 * recorded in the history, the working video is replaced, the overlay commands are re-fitted on a
 * worker thread, and then the play item and scrubber are rebuilt. fixCmd is also the re-fit that
 * the tool host's steps call, and fixAss hands the rebuild of the working video to the dub flow.
 */
#include "editor/TrimFlow.h"

#include "editor/DarkNavigation.h"
#include "editor/DubFlow.h"
#include "editor/EditorLog.h"
#include "editor/MainScreen.h"
#include "editor/MainScreenFlows.h"
#include "editor/SourceFlow.h"
#include "editor/ToolHostFlow.h"
#include "editor/WorkUnderHUD.h"
#include "engine/EditCmdHistory.h"
#include "engine/OverlayRefit.h"
#include "engine/TrimCommands.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Palette.h"

TrimFlow::TrimFlow(MainScreen &screen, MainScreenFlows &flows,
    MainScreenFactories::TrimScreen factory, OverlayRefitters refitters)
    : m_screen(screen)
    , m_flows(flows)
    , m_factory(std::move(factory))
    , m_refitters(std::move(refitters))
{
}

void TrimFlow::trim()
{
    m_screen.pausePlayer();
    if (!m_factory)
        return;
    ui::ViewController *trimScreen
        = m_factory(m_flows.sourceFlow().asset(), m_screen.subEventDelegate());
    if (!trimScreen)
        return;
    m_screen.presentViewController(
        darkNavigationController(trimScreen, ui::palette::grey(0.2)), true);
}

void TrimFlow::subevent_index(const QVariant &sender, int index)
{
    // Report 10 reads "st", "et" and "mode" from the sender object. A sender that holds no QObject
    // is ignored.
    switch (index) {
    case 10:
        if (const QObject *trimScreen = sender.value<QObject *>()) {
            dotrim_endtm_mode(trimScreen->property("st").toFloat(),
                trimScreen->property("et").toFloat(), trimScreen->property("mode").toInt());
        }
        break;
    case 0:
        m_flows.dubFlow().takeDubbedSound(sender.toString());
        break;
    default:
        break;
    }
}

void TrimFlow::dotrim_endtm_mode(float start, float end, int mode)
{
    // Because this runs among the edit steps, a trim waits behind an Apply, undo or redo that is
    // still re-fitting. Every path must call done(), or later steps never run.
    m_flows.toolHostFlow().editSteps().run([this, start, end, mode](EditSteps::Done done) {
        SourceFlow &source = m_flows.sourceFlow();
        QString why;
        const std::shared_ptr<media::Asset> trimmed
            = recordTrim(*m_screen.cmd(), source.asset(), start, end, mode, &why);
        if (!trimmed) {
            qCWarning(lcEditor) << "trim refused:" << why;
            ui::AlertView::showMessage(QStringLiteral("Trim"),
                QStringLiteral("The video could not be trimmed."), QStringLiteral("OK"));
            return done();
        }
        m_flows.toolHostFlow().updateUndoRedo();
        // The working video is replaced before the re-fit. The play item is rebuilt only after it,
        // with the colour record the history now holds.
        source.replaceAsset(trimmed);
        fixCmd([this, done] {
            SourceFlow &source = m_flows.sourceFlow();
            source.rebuildPlayItem(m_screen.cmd()->lastColorParam());
            source.setUpSC();
            done();
        });
    });
}

void TrimFlow::fixCmd(std::function<void()> then)
{
    auto overlays = std::make_shared<OverlayCopies>(*m_screen.cmd());
    // With no overlay commands in the history, `then` runs at once and synchronously, with no HUD.
    if (overlays->empty()) {
        if (then)
            then();
        return;
    }
    // The fresh preview is taken here, from the frame cache and the player; the re-fit reads
    // back the photos the commands were made of and redraws their pictures, which takes long
    // for a large photo, so it works on copies on a worker thread while the screen shows that
    // it is busy.
    ToolHostFlow &toolHost = m_flows.toolHostFlow();
    toolHost.updatepreview();
    // A copy is made, so the preview captured here does not stay in m_refitters for later calls.
    OverlayRefitters refitters = m_refitters;
    refitters.freshPreview = [preview = toolHost.preview()] { return preview; };
    runWorkUnderHUD(
        m_screen.view(),
        [overlays, refitters] { refitOverlayCommands(overlays->copies(), refitters); },
        [overlays, then = std::move(then)] {
            // The re-fitted copies go back to the history only after the worker has finished with
            // them, and before `then` runs.
            overlays->giveBack();
            if (then)
                then();
        });
}

void TrimFlow::fixAss()
{
    // Finished dubs are no commands: they are replayed among the trims.
    m_flows.dubFlow().fixAss();
}
