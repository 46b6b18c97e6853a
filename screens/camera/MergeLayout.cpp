/*
 * Works out a merged movie's render size and centring from one take's picture and the ratio mode.
 */
#include "screens/camera/MergeLayout.h"

#include <cmath>

int R4(double x)
{
    // 607.5 truncates to 607, and integer division brings it down to 604.
    return static_cast<int>(x) / 4 * 4;
}

MergeLayout mergeLayout(
    const core::Size &naturalSize, const core::AffineTransform &preferred, int mode)
{
    // The picture as shown: the natural size through the transform, without its sign.
    const double nw = naturalSize.width;
    const double nh = naturalSize.height;
    // For 1920 by 1080 turned a quarter (a 0, b 1, c -1, d 0), w is 1080 and h 1920: a portrait
    // picture.
    const double w = std::abs(nw * preferred.a + nh * preferred.c);
    const double h = std::abs(nw * preferred.b + nh * preferred.d);

    MergeLayout layout;
    double width = 0;
    double height = 0;
    // A square picture takes the portrait branch; a landscape one gets the same 16:9 width in
    // modes 1 and 2.
    if (w > h) {
        width = (mode == 1 || mode == 2) ? R4(16 * h / 9) : R4(h);
        height = h;
        layout.centring = core::AffineTransform::makeTranslation(-(w - width) / 2, 0);
    } else {
        width = w;
        // A portrait picture 1080 wide and 1920 tall: mode 0 gives 1080 tall, shifted by -420 in
        // y; mode 1 gives 604; mode 2 gives 1920.
        height = mode == 2 ? R4(16 * w / 9) : (mode == 1 ? R4(9 * w / 16) : R4(w));
        layout.centring = core::AffineTransform::makeTranslation(0, -(h - height) / 2);
    }
    layout.renderSize = {width, height};
    // Only the side kept from the picture can miss a multiple of 4; the other comes from R4.
    if (std::fmod(width, 4) != 0)
        layout.notes << QString::asprintf("NOTE: The video output width %0.1f is not a multiple of "
                                          "4, which may cause a green line to appear at the edge "
                                          "of the video",
            width);
    if (std::fmod(height, 4) != 0)
        layout.notes << QString::asprintf("NOTE: The video output height %0.1f is not a multiple "
                                          "of 4, which may cause a green line to appear at the "
                                          "edge of the video",
            height);
    return layout;
}
