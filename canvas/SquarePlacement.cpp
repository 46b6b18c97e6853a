/*
 * Finds where the square canvas places a video. The window's size follows from the style and from
 * how the video's aspect compares with the canvas ratio. Its origin is then centred, or pushed
 * against an edge for styles 6 and 7. Every computed side is truncated to an even whole pixel.
 */
#include "canvas/SquarePlacement.h"

namespace {

// The part of the canvas the reduced fits take.
float fitScale(int style)
{
    switch (style) {
    case 2:
        return 0.9f;
    case 3:
        return 0.8f;
    default:
        return 0.6f;
    }
}

} // namespace

int evenTowardZero(double x)
{
    // Integer division truncates toward zero, so 7.9 gives 6 and -3.7 gives -2.
    return int(x) / 2 * 2;
}

std::optional<core::Rect> squareWindow(
    int style, core::Size canvas, CanvasRatio ratio, core::Size video)
{
    if (style < 1 || style > 7)
        return std::nullopt;
    const double W = canvas.width;
    const double H = canvas.height;
    const double pw = video.width;
    const double ph = video.height;
    // When the video has exactly the canvas's ratio, neither flag is set, so fit and fill both
    // take the full height and the width computed from it.
    const bool wider = ratio.h * pw > ratio.w * ph;
    const bool narrower = ratio.h * pw < ratio.w * ph;
    double w = 0;
    double h = 0;
    // Example: a 1080×1080 canvas at 1:1 with a 1920×1080 video. Fit gives 1080×606 at y 237. Fill
    // gives 1920×1080, at x -420 for style 5, x 0 for style 6 and x -840 for style 7.
    if (style == 1) {
        w = wider ? W : evenTowardZero(H * pw / ph);
        h = wider ? evenTowardZero(W * ph / pw) : H;
    } else if (style <= 4) {
        // The second side follows from the truncated first one, before both are made even.
        const float k = fitScale(style);
        // Style 3 on that example gives w0 = 864 and h0 = 486, placed at (108, 297).
        const int w0 = wider ? int(float(W) * k) : int(int(float(H) * k) * pw / ph);
        const int h0 = wider ? int(w0 * ph / pw) : int(float(H) * k);
        w = evenTowardZero(w0);
        h = evenTowardZero(h0);
    } else {
        w = narrower ? W : evenTowardZero(H * pw / ph);
        h = narrower ? evenTowardZero(W * ph / pw) : H;
    }
    double x = (W - w) / 2;
    double y = (H - h) / 2;
    if (style == 6) {
        x = narrower ? x : 0;
        y = narrower ? 0 : y;
    } else if (style == 7) {
        x = narrower ? x : W - w;
        y = narrower ? H - h : y;
    }
    return core::Rect(x, y, w, h);
}
