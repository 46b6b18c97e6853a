#include "tools/PreviewGeometry.h"

#include <algorithm>
#include <cmath>

core::Rect fittedPictureRect(const core::Rect &preview, const core::Size &picture)
{
    double x = preview.x();
    double y = preview.y();
    double wb = preview.width();
    double hb = preview.height();
    if (wb == 0 || hb == 0) {
        x = y = 0;
        wb = hb = 1;
    }
    double w = picture.width;
    double h = picture.height;
    if (w == 0 || h == 0)
        w = h = 1;

    double width;
    double height;
    if (wb / hb <= w / h) {
        width = float(wb);
        height = float(wb * h / w);
    } else {
        height = float(hb);
        width = float(hb * w / h);
    }
    return core::Rect(x + (wb - width) / 2, y + (hb - height) / 2, width, height);
}

std::optional<QPoint> previewPixel(QPointF point, QSizeF picture, QSizeF view)
{
    const double iw = picture.width();
    const double ih = picture.height();
    const double vw = view.width();
    const double vh = view.height();
    if (!(iw > 0 && ih > 0 && vw > 0 && vh > 0))
        return std::nullopt;

    const float k = float(std::max(iw / vw, ih / vh));
    const float ox = float((vw * k - iw) / 2);
    const float oy = float((vh * k - ih) / 2);
    // std::round rounds halves away from zero; the int conversion then truncates toward zero.
    const int px = int(std::round(point.x() * k) - ox);
    const int py = int(std::round(point.y() * k) - oy);
    return QPoint(px, py);
}
