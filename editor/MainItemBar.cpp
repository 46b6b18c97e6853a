#include "editor/MainItemBar.h"

namespace {

const QKItemInfo kItems[] = {
    {"Color", "color.png", 0},
    {"Recolor", "recolor.png", 1},
    {"Curve", "curve.png", 2},
    {"Brightness", "bright.png", 3},
    {"RGB", "rgb.png", 4},
    {"Contrast", "contrast.png", 8},
    {"Temp.", "temper.png", 9},
    {"Map Color", "map.png", 10},
    {"Vignette", "vig.png", 5},
    {"Settings", "settings3.png", 6},
    {"More", "more3.png", 7},
};

} // namespace

std::span<const QKItemInfo> mainItemBarEntries() { return kItems; }
