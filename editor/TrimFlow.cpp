#include "editor/TrimFlow.h"

#include "editor/CaptureViewController.h"
#include "editor/DarkNavigation.h"
#include "editor/DubFlow.h"
#include "editor/EditorLog.h"
#include "editor/SourceFlow.h"
#include "editor/ToolHostFlow.h"
#include "engine/EditCmdHistory.h"
#include "engine/OverlayRefit.h"
#include "engine/TrimCommands.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Palette.h"

TrimFlow::TrimFlow(CaptureViewController &screen, MainScreenFactories::TrimScreen factory,
    OverlayRefitters refitters)
    : m_screen(screen)
    , m_factory(std::move(factory))
    , m_refitters(std::move(refitters))
{
}

void TrimFlow::trim()
{
    m_screen.pausePlayer();
    if (!m_factory)
        return;
    ui::ViewController *trimScreen = m_factory(m_screen.asset(), &m_screen);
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
        m_screen.dub().takeDubbedSound(sender.toString());
        break;
    default:
        break;
    }
}

void TrimFlow::dotrim_endtm_mode(float start, float end, int mode)
{
    SourceFlow &source = m_screen.source();
    QString why;
    const std::shared_ptr<media::Asset> trimmed
        = recordTrim(*m_screen.cmd(), source.asset(), start, end, mode, &why);
    if (!trimmed) {
        qCWarning(lcEditor) << "trim refused:" << why;
        ui::AlertView::showMessage(QStringLiteral("Trim"),
            QStringLiteral("The video could not be trimmed."), QStringLiteral("OK"));
        return;
    }
    m_screen.toolHost().updateUndoRedo();
    source.replaceAsset(trimmed);
    fixCmd();
    source.rebuildPlayItem(m_screen.cmd()->lastColorParam());
    m_screen.setUpSC();
}

void TrimFlow::fixCmd()
{
    OverlayRefitters refitters = m_refitters;
    refitters.freshPreview = [this] {
        m_screen.updatepreview();
        return m_screen.preview();
    };
    refitOverlayCommands(*m_screen.cmd(), refitters);
}

void TrimFlow::fixAss()
{
    // Finished dubs are no commands: they are replayed among the trims.
    m_screen.dub().fixAss();
}
