/*
 * Opens the main screen's side screens from factories copied at construction. These are settings,
 * in a navigation controller with a Done button that dismisses it, the promotions popup, and the
 * ad banner component, which this class owns. A missing factory turns its call into nothing.
 */
#include "editor/SideFlow.h"

#include "editor/AdsBanner.h"
#include "editor/MainScreen.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Palette.h"

using TransitionStyle = ui::ViewController::TransitionStyle;

SideFlow::SideFlow(MainScreen &screen, const MainScreenFactories &factories)
    : m_screen(screen)
    , m_settingsScreen(factories.settingsScreen)
    , m_showPromotions(factories.showPromotions)
    , m_adsBanner(factories.adsBanner)
{
}

SideFlow::~SideFlow() = default;

QString SideFlow::adUnitId()
{
    const QString unit = qEnvironmentVariable("REELHUE_AD_UNIT_ID");
    // An empty variable counts as unset and falls back to REELHUE_AD_UNIT_ID_DEFAULT.
    return unit.isEmpty() ? QStringLiteral(REELHUE_AD_UNIT_ID_DEFAULT) : unit;
}

void SideFlow::settings()
{
    if (!m_settingsScreen)
        return;
    ui::ViewController *settings = m_settingsScreen();
    auto *navigation = new ui::NavigationController(settings);
    // The Done button belongs to the navigation controller, and its connection uses the screen as
    // context, so it stops firing once the screen is gone.
    auto *done = new ui::BarButtonItem(
        ui::imageNamed(QStringLiteral("done.png")), ui::BarButtonItem::Style::Plain, navigation);
    QObject::connect(done, &ui::BarButtonItem::triggered, &m_screen, [this] { SettingDone(); });
    navigation->navigationBar()->topItem()->setRightBarButtonItem(done);
    settings->setModalTransitionStyle(TransitionStyle::CrossDissolve);
    navigation->setModalTransitionStyle(TransitionStyle::CrossDissolve);
    navigation->navigationBar()->setTintColor(ui::palette::skyBlue());
    m_screen.presentViewController(navigation, true);
}

void SideFlow::SettingDone()
{
    m_screen.dismissViewController(true);
}

void SideFlow::ongift()
{
    if (m_showPromotions)
        m_showPromotions(&m_screen);
}

void SideFlow::initBand()
{
    if (!m_adsBanner)
        return;
    // Each call makes a new component and destroys the previous one.
    m_ha = m_adsBanner();
    m_ha->setDelegate(m_screen.adsDelegate());
    m_ha->initAds_vc(adUnitId(), &m_screen);
}

void SideFlow::removeAds()
{
    // Before initBand there is no component, and the call does nothing.
    if (m_ha)
        m_ha->setV(nullptr);
}
