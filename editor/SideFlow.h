#pragma once

#include "editor/MainScreenFactories.h"

#include <QString>

#include <memory>

class AdsBanner;
class MainScreen;

// The main screen's side screens: the settings screen presented modally in its own navigation
// controller, the cross-promotion popup, and the ad banner component that puts a banner into
// the screen. Each is made through the screen's factories; an empty factory makes nothing.
// Main thread only.
class SideFlow {
public:
    SideFlow(MainScreen &screen, const MainScreenFactories &factories);
    ~SideFlow();

    void settings();
    void SettingDone();
    void ongift();
    // Starts the banner component with the screen as its host and delegate.
    void initBand();
    // Tells the banner component its banner is gone, so that it may make a new one.
    void removeAds();
    AdsBanner *ha() const { return m_ha.get(); }

    // The banner's ad unit: REELHUE_AD_UNIT_ID when set, else the build's setting.
    static QString adUnitId();

private:
    MainScreen &m_screen;
    std::function<ui::ViewController *()> m_settingsScreen;
    std::function<void(ui::ViewController *presenter)> m_showPromotions;
    std::function<std::unique_ptr<AdsBanner>()> m_adsBanner;
    std::unique_ptr<AdsBanner> m_ha;
};
