#include "editor/TrimFlow.h"

#include "editor/DarkNavigation.h"
#include "editor/DubFlow.h"
#include "editor/EditorLog.h"
#include "editor/MainScreen.h"
#include "editor/MainScreenFlows.h"
#include "editor/SourceFlow.h"
#include "editor/ToolHostFlow.h"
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
    SourceFlow &source = m_flows.sourceFlow();
    QString why;
    const std::shared_ptr<media::Asset> trimmed
        = recordTrim(*m_screen.cmd(), source.asset(), start, end, mode, &why);
    if (!trimmed) {
        qCWarning(lcEditor) << "trim refused:" << why;
        ui::AlertView::showMessage(QStringLiteral("Trim"),
            QStringLiteral("The video could not be trimmed."), QStringLiteral("OK"));
        return;
    }
    m_flows.toolHostFlow().updateUndoRedo();
    source.replaceAsset(trimmed);
    fixCmd();
    source.rebuildPlayItem(m_screen.cmd()->lastColorParam());
    source.setUpSC();
}

void TrimFlow::fixCmd()
{
    OverlayRefitters refitters = m_refitters;
    refitters.freshPreview = [this] {
        ToolHostFlow &toolHost = m_flows.toolHostFlow();
        toolHost.updatepreview();
        return toolHost.preview();
    };
    refitOverlayCommands(*m_screen.cmd(), refitters);
}

void TrimFlow::fixAss()
{
    // Finished dubs are no commands: they are replayed among the trims.
    m_flows.dubFlow().fixAss();
}
