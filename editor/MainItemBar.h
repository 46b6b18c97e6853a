#pragma once

#include "editor/QKItemInfo.h"

#include <cstdint>
#include <span>

// The tags of the main item bar's entries. The tag, not the position in the bar, picks what an
// entry opens: a colour tool, the settings screen or the cross-promotion screen.
struct MainItemTag {
    static constexpr int64_t kKeepColor = 0;
    static constexpr int64_t kRecolor = 1;
    static constexpr int64_t kCurve = 2;
    static constexpr int64_t kHsb = 3;
    static constexpr int64_t kRgb = 4;
    static constexpr int64_t kVignette = 5;
    static constexpr int64_t kSettings = 6;
    static constexpr int64_t kMore = 7;
    static constexpr int64_t kContrast = 8;
    static constexpr int64_t kTemperature = 9;
    static constexpr int64_t kMap = 10;
};

// The main screen's item-bar entries in bar order.
std::span<const QKItemInfo> mainItemBarEntries();
