/*
 * Keeps the main item bar's entries as a fixed table of title, icon file and tag, and hands that
 * table out as a span.
 */
#include "editor/MainItemBar.h"

namespace {

// The row order here is the bar order; the tags are not in numeric order, because the tag picks
// the action.
const QKItemInfo kItems[] = {
    {"Color", "color.png", MainItemTag::kKeepColor},
    {"Recolor", "recolor.png", MainItemTag::kRecolor},
    {"Curve", "curve.png", MainItemTag::kCurve},
    {"Brightness", "bright.png", MainItemTag::kHsb},
    {"RGB", "rgb.png", MainItemTag::kRgb},
    {"Contrast", "contrast.png", MainItemTag::kContrast},
    {"Temp.", "temper.png", MainItemTag::kTemperature},
    {"Map Color", "map.png", MainItemTag::kMap},
    {"Vignette", "vig.png", MainItemTag::kVignette},
    {"Settings", "settings3.png", MainItemTag::kSettings},
    {"More", "more3.png", MainItemTag::kMore},
};

} // namespace

std::span<const QKItemInfo> mainItemBarEntries()
{
    return kItems;
}
