#pragma once

#include <QString>

namespace ui {

class BannerView;

// What a banner tells its owner: an ad arrived (each time), or none could be shown and why;
// and that a tap is about to take the user to the ad's page and has done so. Main thread.
class BannerViewDelegate {
public:
    virtual ~BannerViewDelegate() = default;
    virtual void adViewDidReceiveAd(BannerView *view) = 0;
    virtual void adView_didFailToReceiveAdWithError(BannerView *view, const QString &error) = 0;
    virtual void adViewWillPresentScreen(BannerView *view) = 0;
    virtual void adViewWillDismissScreen(BannerView *view) = 0;
};

} // namespace ui
