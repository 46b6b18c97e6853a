#pragma once

#include "platform/core/Geometry.h"

// Where the main screen puts its views, in points, for a screen of `screen` points. Widths and
// computed heights go through single precision as the screen's views keep them, so frames
// compare exactly with what the views report.
struct CaptureLayout {
    // The ad banner's share of the height while it takes part in the layout.
    static constexpr double kBannerAllowance = 50;
    // Navigation bar, scrubber and item bar heights.
    static constexpr double kBarHeight = 44;
    static constexpr double kItemBarHeight = 80;

    // Frames the views are built with, before the first layout.
    static core::Rect initialSquare(core::Size screen);     // player view and GPU preview
    static core::Rect initialGlView(core::Size screen);
    static core::Rect initialItemBar(core::Size screen);
    static core::Rect initialSliderStrip(core::Size screen);
    static core::Rect centreMarker(core::Size screen);
    static core::Rect navigationBar(core::Size screen);
    static core::Rect scrubber(core::Size screen);

    // The layout for the banner state (`showads` 1: the banner takes its 50 points).
    static CaptureLayout reads(core::Size screen, int showads);
    // The item bar's centre alone.
    static core::Point tabbarCentre(core::Size screen, int showads);
    // The preview rectangle while a tool whose panel is `barheight` high is open.
    static core::Rect toolPreview(core::Size screen, double barheight);

    core::Rect historyPrc;   // what play sizes are fitted into
    core::Rect player;
    core::Rect glView;       // inside the player view
    core::Rect previewGPU;   // never counts the banner
    core::Rect scrubberFrame;
    core::Point itemBarCentre;
    core::Rect sliderStrip;
    core::Rect btn1, btn2, btn3;
};
