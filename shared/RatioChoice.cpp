/*
 * The ratio bar's entries, and the geometry that turns a chosen tag into a centred rectangle of
 * that ratio inside a box.
 */
#include "shared/RatioChoice.h"

// The third field of each entry equals its index, which ratioForTag and kPairs rely on.
const QKItemInfo kRatioItems[11] = {
    {"Custom", "custom1.png", 0},
    {"Original", "original.png", 1},
    {"1:1", "1_1.png", 2},
    {"4:3", "4_3.png", 3},
    {"3:4", "3_4.png", 4},
    {"16:9", "16_9.png", 5},
    {"9:16", "9_16.png", 6},
    {"3:2", "3_2.png", 7},
    {"2:3", "2_3.png", 8},
    {"5:4", "5_4.png", 9},
    {"4:5", "4_5.png", 10},
};

namespace {

// Indexed by tag; tags 0 and 1 are not fixed ratios.
constexpr RatioPair kPairs[11]
    = {{1, 1}, {1, 1}, {1, 1}, {4, 3}, {3, 4}, {16, 9}, {9, 16}, {3, 2}, {2, 3}, {5, 4}, {4, 5}};

} // namespace

RatioPair ratioForTag(int64_t tag, core::Size picture)
{
    // Tested before the range check because "Original" depends on the picture.
    if (tag == 1)
        return {float(picture.width), float(picture.height)};
    if (tag < 0 || tag > 10)
        return {1, 1};
    return kPairs[tag];
}

core::Size largestOfRatio(const core::Rect &box, RatioPair ratio)
{
    const float w = float(box.width());
    const float h = float(box.height());
    // A box wider than the ratio is limited by its height: a 400 x 300 box with 1:1 gives 1.33 > 1
    // and so 300 x 300.
    if (w / h > ratio.w / ratio.h)
        return core::Size{h * ratio.w / ratio.h, h};
    return core::Size{w, w * ratio.h / ratio.w};
}

core::Rect centredIn(const core::Rect &box, core::Size size)
{
    return core::Rect(box.x() + (box.width() - size.width) / 2,
        box.y() + (box.height() - size.height) / 2, size.width, size.height);
}
