#include "screens/side/AdsHelp.h"

#include "editor/AdsProto.h"
#include "platform/core/ConsoleLog.h"
#include "platform/ui/ViewController.h"
#include "screens/side/HouseAdIcons.h"
#include "screens/side/PromoList.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace {

// Devices that are sent test ads: their ad-kit identifiers.
const QStringList kTestDevices{ui::AdRequest::kSimulatorId,
    QStringLiteral("6f3c1a9e2b7d4c58a0e1f2d3c4b5a697"),
    QStringLiteral("b81e7d2c9a0f4e63b5d6c7a8e9f01234")};

// The pixels of a banner icon: its side in points at the pictures' scale of 2.
constexpr int kIconPixels = ui::BannerView::kIconSide * 2;

// A copy of the cross-promotion list.
std::vector<GGITEM> liveItems()
{
    std::vector<GGITEM> items(PromoList::kMaxItems);
    items.resize(std::size_t(PromoList::ggitem(items.data())));
    return items;
}

} // namespace

AdsHelp::AdsHelp(QObject *parent)
    : QObject(parent)
    , m_icons(new HouseAdIcons(QSize(kIconPixels, kIconPixels), this))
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
    // The banner stays in the host's view when this helper goes: it then has no ads to show.
    QPointer<AdsHelp> self(this);
    banner->setAdSource([self] { return self ? self->houseAds() : QList<ui::HouseAd>(); });
    banner->show();
    m_v = banner;
    if (m_delegate)
        m_delegate->oncreateads(banner);
    // The first ad waits for the icons, decoded off the main thread, as an ad network's would
    // wait for its download.
    QStringList icons;
    for (const GGITEM &item : liveItems())
        icons.append(ggitemField(item.icon));
    QPointer<ui::BannerView> requester(banner);
    m_icons->whenReady(icons, [requester] {
        if (requester)
            requester->loadRequest(ui::AdRequest{kTestDevices});
    });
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
    QList<ui::HouseAd> ads;
    for (const GGITEM &item : liveItems()) {
        if (const std::optional<QImage> icon = m_icons->icon(ggitemField(item.icon)))
            ads.append({ggitemField(item.name), ggitemField(item.aid), *icon});
    }
    return ads;
}

#include "moc_AdsHelp.cpp"
