#include "screens/side/AdsHelp.h"

#include "platform/core/ConsoleLog.h"
#include "platform/ui/ViewController.h"
#include "screens/AdsProto.h"
#include "screens/side/PromoIcon.h"
#include "screens/side/PromoList.h"

#include <QTimer>
#include <QWidget>

namespace {

// Devices that are sent test ads: their ad-kit identifiers.
const QStringList kTestDevices{ui::AdRequest::kSimulatorId,
    QStringLiteral("6f3c1a9e2b7d4c58a0e1f2d3c4b5a697"),
    QStringLiteral("b81e7d2c9a0f4e63b5d6c7a8e9f01234")};

} // namespace

AdsHelp::AdsHelp(QObject *parent)
    : QObject(parent)
{
}

AdsHelp::~AdsHelp()
{
    // The banner lives on in the host's view; it must not call back into a gone helper.
    if (m_v)
        m_v->setDelegate(nullptr);
}

void AdsHelp::initAds_vc(const QString &ks, ui::ViewController *vc)
{
    m_vc = vc;
    m_ks = ks;
    if (PromoList::isshowads() == 1) {
        createAds();
        return;
    }
    m_showTimer = new QTimer(this);
    m_showTimer->setInterval(kRetryMs);
    connect(m_showTimer, &QTimer::timeout, this, &AdsHelp::updatett);
    m_showTimer->start();
}

void AdsHelp::updatett()
{
    if (m_v)
        return;
    if (PromoList::isshowads() == 1)
        createAds();
}

void AdsHelp::createAds()
{
    if (!m_vc)
        return;
    QWidget *host = m_vc->view();
    auto *banner = new ui::BannerView(QPoint(0, host->height()), host);
    banner->setDelegate(this);
    banner->setAdUnitID(m_ks);
    banner->setRootViewController(m_vc);
    banner->setAdSource(&AdsHelp::houseAds);
    banner->show();
    m_v = banner;
    banner->loadRequest(ui::AdRequest{kTestDevices});
    if (m_delegate)
        m_delegate->oncreateads(banner);
}

void AdsHelp::endAds()
{
    if (!m_showTimer)
        return;
    m_showTimer->stop();
    m_showTimer->deleteLater();
    m_showTimer = nullptr;
}

void AdsHelp::adViewDidReceiveAd(ui::BannerView *)
{
    if (m_delegate)
        m_delegate->onshowads(m_v);
}

void AdsHelp::adView_didFailToReceiveAdWithError(ui::BannerView *, const QString &error)
{
    core::consoleLog(
        ui::BannerView::adNetworkName() + QStringLiteral(":didFailToReceiveAdWithError:") + error);
}

void AdsHelp::adViewWillPresentScreen(ui::BannerView *) { }

void AdsHelp::adViewWillDismissScreen(ui::BannerView *) { }

QList<ui::HouseAd> AdsHelp::houseAds()
{
    static GGITEM items[PromoList::kMaxItems];
    const int count = PromoList::ggitem(items);
    QList<ui::HouseAd> ads;
    for (int i = 0; i < count; ++i)
        ads.append({ggitemField(items[i].name), ggitemField(items[i].aid),
            promoIconImage(ggitemField(items[i].icon))});
    return ads;
}
