#pragma once

#include "editor/AdsBanner.h"
#include "platform/ui/BannerView.h"
#include "platform/ui/BannerViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>

class AdsProto;
class HouseAdIcons;
class QTimer;

namespace ui {
class ViewController;
}

// Puts one banner ad into a host screen's view once the remote switch allows ads, just below
// the view's bottom edge (the host moves it into place), and tells the host through AdsProto
// when the banner exists and whenever an ad arrives. While ads are not allowed, or after the
// host took its banner away, it looks again every 3 s. The house ads are the cross-promotion
// list's apps; the first ad comes once their icons are decoded. Main thread only.
class AdsHelp : public QObject, public AdsBanner, public ui::BannerViewDelegate {
    Q_OBJECT
public:
    static constexpr int kRetryMs = 3000;

    explicit AdsHelp(QObject *parent = nullptr);
    ~AdsHelp() override;

    AdsProto *delegate() const { return m_delegate; }
    void setDelegate(AdsProto *delegate) override { m_delegate = delegate; }
    // The banner; null until made, and again once the host removed it and cleared it (or
    // deleted it).
    ui::BannerView *v() const { return m_v; }
    void setV(ui::BannerView *banner) override { m_v = banner; }
    QString ks() const { return m_ks; }
    ui::ViewController *vc() const { return m_vc; }
    QTimer *showTimer() const { return m_showTimer; }

    void initAds_vc(const QString &ks, ui::ViewController *vc) override;
    void updatett();
    void createAds();
    void endAds();

    void adViewDidReceiveAd(ui::BannerView *view) override;
    void adView_didFailToReceiveAdWithError(ui::BannerView *view, const QString &error) override;
    void adViewWillPresentScreen(ui::BannerView *view) override;
    void adViewWillDismissScreen(ui::BannerView *view) override;

    // The house ads: the apps of the cross-promotion list, featured one first, each with its
    // icon as the banner draws it; an app whose icon is still being decoded waits for a later
    // refresh.
    QList<ui::HouseAd> houseAds();

private:
    AdsProto *m_delegate = nullptr;
    QPointer<ui::BannerView> m_v;
    QString m_ks;
    QPointer<ui::ViewController> m_vc;
    QTimer *m_showTimer = nullptr;
    HouseAdIcons *m_icons = nullptr;
};
