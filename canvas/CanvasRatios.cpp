/*
 * Keeps the ratio bar's entries and the ratio numbers in two parallel tables whose lengths the
 * static_assert ties together, and sizes each canvas so that its shorter side is 720 pixels.
 */
#include "canvas/CanvasRatios.h"

#include <algorithm>
#include <iterator>

namespace {

const QKItemInfo kRatioItems[] = {
    {"1:1", "1_1.png", 0},
    {"4:3", "4_3.png", 1},
    {"3:4", "3_4.png", 2},
    {"16:9", "16_9.png", 3},
    {"9:16", "9_16.png", 4},
    {"3:2", "3_2.png", 5},
    {"2:3", "2_3.png", 6},
    {"5:4", "5_4.png", 7},
    {"4:5", "4_5.png", 8},
};

const CanvasRatio kRatios[]
    = {{1, 1}, {4, 3}, {3, 4}, {16, 9}, {9, 16}, {3, 2}, {2, 3}, {5, 4}, {4, 5}};

static_assert(std::size(kRatioItems) == std::size(kRatios));

// The longer side for a ratio whose numbers are `longer` and `shorter`.
int longerSide(float longer, float shorter)
{
    // For 16:9 this gives 16 * 720 / 9 = 1280, and for 4:3 it gives 960.
    const float side = float(int(longer)) * 720.0f / shorter;
    // Rounds down to an even number of pixels.
    return int(side) / 2 * 2;
}

} // namespace

std::span<const QKItemInfo> ratioItems()
{
    return kRatioItems;
}

CanvasRatio canvasRatio(int ratioind)
{
    if (ratioind < 0 || ratioind >= int(std::size(kRatios)))
        return kRatios[0];
    return kRatios[ratioind];
}

int largestCanvasSide()
{
    int largest = 0;
    // Checks every ratio; 16:9 and 9:16 give the largest side, 1280.
    for (int i = 0; i < int(std::size(kRatios)); ++i) {
        const core::Size canvas = canvasSize(i);
        largest = std::max(largest, int(std::max(canvas.width, canvas.height)));
    }
    return largest;
}

core::Size canvasSize(int ratioind)
{
    const CanvasRatio r = canvasRatio(ratioind);
    // Equal numbers, as in 1:1, go to the portrait branch and give 720x720.
    if (r.w > r.h)
        return core::Size{double(longerSide(r.w, r.h)), 720};
    return core::Size{720, double(longerSide(r.h, r.w))};
}
