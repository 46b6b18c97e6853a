#pragma once

#include "editor/QKItemInfo.h"
#include "platform/core/Geometry.h"

#include <cstdint>

// The ratio bar the crop and rotate tools share: its entries and what a tag chooses.

// A ratio as width by height.
struct RatioPair {
    float w;
    float h;
};

// The bar's entries: "Custom" (tag 0), "Original" (tag 1), then the fixed ratios "1:1" to
// "4:5" (tags 2 to 10). The rotate tool offers them from "Original" on.
extern const QKItemInfo kRatioItems[11];
constexpr int kRatioItemCount = 11;

// The ratio of a tag: the picture's own `picture` size for "Original", the fixed ratio for
// tags 2 to 10, and 1:1 for any other tag.
RatioPair ratioForTag(int64_t tag, core::Size picture);

// The largest size of the ratio that fits in `box`, in single precision.
core::Size largestOfRatio(const core::Rect &box, RatioPair ratio);

// A rectangle of `size` centred in `box`.
core::Rect centredIn(const core::Rect &box, core::Size size);
