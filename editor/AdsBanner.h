#pragma once

#include <QString>

class AdsProto;

namespace ui {
class BannerView;
class ViewController;
} // namespace ui

// The ad banner component as the main screen drives it: told whom to report to, started with
// the ad unit and the host screen, and told when the host took its banner away so it can make
// a new one. Main thread.
class AdsBanner {
public:
    virtual ~AdsBanner() = default;
    virtual void setDelegate(AdsProto *delegate) = 0;
    virtual void initAds_vc(const QString &ks, ui::ViewController *vc) = 0;
    // Null: the host removed the banner.
    virtual void setV(ui::BannerView *banner) = 0;
};
