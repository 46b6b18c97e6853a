/*
 * Maps a touch in the preview view to a pixel of the picture shown fitted and centred in it. It
 * scales the touch by the larger of the two size ratios, then removes the centring offset.
 */
#include "tools/PreviewGeometry.h"

#include <algorithm>
#include <cmath>

std::optional<QPoint> previewPixel(QPointF point, QSizeF picture, QSizeF view)
{
    const double iw = picture.width();
    const double ih = picture.height();
    const double vw = view.width();
    const double vh = view.height();
    if (!(iw > 0 && ih > 0 && vw > 0 && vh > 0))
        return std::nullopt;

    // Example: a 2000 by 1000 picture in a 400 by 400 view gives k = max(5, 2.5) = 5, ox = 0 and
    // oy = (2000 - 1000) / 2 = 500. A touch at (200, 200) then maps to pixel (1000, 500).
    const float k = float(std::max(iw / vw, ih / vh));
    const float ox = float((vw * k - iw) / 2);
    const float oy = float((vh * k - ih) / 2);
    // std::round rounds halves away from zero; the int conversion then truncates toward zero.
    const int px = int(std::round(point.x() * k) - ox);
    const int py = int(std::round(point.y() * k) - oy);
    return QPoint(px, py);
}
