/*
 * Builds a dark banner whose icon, name and View children stay hidden until an ad arrives, then
 * cycles through the lists its source returns. loadRequest starts the refresh timer and posts a
 * first showNextAd, and each timeout calls showNextAd again. showNextAd picks the next ad
 * round-robin, shows the children and tells the delegate. A left-button release inside the banner,
 * over an ad with a store id, opens its store page between the delegate's will-present and
 * will-dismiss calls.
 */
#include "platform/ui/BannerView.h"

#include "platform/core/StringTable.h"
#include "platform/ui/BannerViewDelegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/StorePage.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

const QString AdRequest::kSimulatorId = QStringLiteral("Simulator");

namespace {

constexpr int kRefreshMs = 30000;

} // namespace

BannerView::BannerView(QPoint origin, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(QRect(origin, kStandardSize));
    m_icon = new ImageView(this);
    m_icon->setGeometry(6, 5, kIconSide, kIconSide);
    m_icon->setContentMode(ImageView::ContentMode::AspectFill);
    m_icon->setCornerRadius(8);
    m_icon->setClipsToBounds(true);
    // A name too long for the room ends in an ellipsis.
    m_name = new Label(this);
    m_name->setGeometry(56, 0, 190, 50);
    m_name->setStyleSheet(QStringLiteral("color: white; font-size: 15px; font-weight: bold;"));
    m_view = new QLabel(core::localizedString(QStringLiteral("View")), this);
    m_view->setGeometry(254, 11, 58, 28);
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setStyleSheet(QStringLiteral("color: white; font-size: 14px; border: 1px solid white;"
                                         " border-radius: 5px;"));
    // The children ignore the mouse, so presses and releases land on the banner itself.
    for (QWidget *child : {static_cast<QWidget *>(m_icon), static_cast<QWidget *>(m_name),
             static_cast<QWidget *>(m_view)}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        child->hide();
    }
    m_refresh.setInterval(kRefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, &BannerView::showNextAd);
}

BannerView::~BannerView() = default;

void BannerView::setRefreshInterval(int milliseconds)
{
    m_refresh.setInterval(milliseconds);
}

void BannerView::loadRequest(const AdRequest &)
{
    m_refresh.start();
    // Ads arrive later, as from a network: the caller finishes setting up first.
    QTimer::singleShot(0, this, &BannerView::showNextAd);
}

void BannerView::showNextAd()
{
    const QList<HouseAd> ads = m_source ? m_source() : QList<HouseAd>();
    // An empty list leaves the previous ad on show; the timer keeps running, so the next timeout
    // tries again.
    if (ads.isEmpty()) {
        if (m_delegate)
            m_delegate->adView_didFailToReceiveAdWithError(
                this, QStringLiteral("there are no house ads to show"));
        return;
    }
    // The index is wrapped by the list's current size because the source may return a different
    // list each time; e.g. with m_nextIndex 5 and three ads, ad 2 is shown and the index becomes
    // 3, which wraps to 0 next time.
    m_current = ads[m_nextIndex % ads.size()];
    m_nextIndex = (m_nextIndex % ads.size()) + 1;
    m_icon->setImage(m_current.icon);
    m_name->setText(m_current.name);
    for (QWidget *child : {static_cast<QWidget *>(m_icon), static_cast<QWidget *>(m_name),
             static_cast<QWidget *>(m_view)})
        child->show();
    update();
    if (m_delegate)
        m_delegate->adViewDidReceiveAd(this);
}

void BannerView::mousePressEvent(QMouseEvent *event)
{
    // Taken, so that the release comes here too.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void BannerView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())
        || m_current.storeId.isEmpty())
        return;
    // The delegate or the page opening may destroy the banner; the guard goes null then, so the
    // second delegate call is skipped.
    QPointer<BannerView> self(this);
    if (m_delegate)
        m_delegate->adViewWillPresentScreen(this);
    // The page opens in the desktop's browser, outside the window.
    StorePage::open(m_current.storeId);
    if (self && m_delegate)
        m_delegate->adViewWillDismissScreen(this);
}

void BannerView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(38, 38, 40));
    p.fillRect(QRect(0, 0, width(), 1), QColor(80, 80, 84));
}

} // namespace ui

#include "moc_BannerView.cpp"
