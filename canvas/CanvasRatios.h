#pragma once

#include "editor/QKItemInfo.h"
#include "platform/core/Geometry.h"

#include <span>

// The nine canvas ratios the square and shape canvases offer, from 1:1 to 4:5, and the rule
// that sizes a canvas for one: the shorter side is 720 pixels and both sides are even.
struct CanvasRatio {
    float w;
    float h;
};

// The ratio bar's entries, tag = row: "1:1", "4:3", "3:4", "16:9", "9:16", "3:2", "2:3",
// "5:4", "4:5", with the icons "1_1.png" and so on.
std::span<const QKItemInfo> ratioItems();

// The ratio of a ratio index; an index outside the table counts as 1:1.
CanvasRatio canvasRatio(int ratioind);

// The canvas of a ratio index: the longer side is the integer part of the larger ratio number
// times 720 over the smaller one, in single precision, truncated and made even downwards.
core::Size canvasSize(int ratioind);

// The longest side any canvas has.
int largestCanvasSide();
