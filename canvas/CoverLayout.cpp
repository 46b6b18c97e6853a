/*
 * Compares the window's aspect with the video's to choose the axis the video fills, then centres
 * the result and pads it by one pixel on each side.
 */
#include "canvas/CoverLayout.h"

core::Rect coverWindowRect(const core::Rect &window, core::Size video)
{
    const double a = window.width();
    const double b = window.height() != 0 ? window.height() : 1;
    const double pw = video.width != 0 ? video.width : 1;
    const double ph = video.height != 0 ? video.height : 1;
    float w = 0;
    float h = 0;
    // For a 400x300 window and 1920x1080 video, 1.33 < 1.78, so h = 300 and w is about 533.
    if (a / b >= pw / ph) {
        w = float(a);
        h = float(a * ph / pw);
    } else {
        h = float(b);
        w = float(b * pw / ph);
    }
    return core::Rect(window.x() + (a - w) / 2 - 1, window.y() + (b - h) / 2 - 1, w + 2, h + 2);
}
