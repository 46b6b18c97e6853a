/*
 * Paints a crop rectangle's grid lines and its stretched border picture. Grid positions go through
 * nearest from the crop rules, so 1-point lines fall on whole points.
 */
#include "shared/CropRectDrawing.h"

#include "platform/ui/ImageNamed.h"
#include "shared/CropRectRules.h"

#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

namespace {

constexpr int kBorderCap = 23;

} // namespace

void paintCropGrid(QPainter &painter, double w, double h, bool major, bool minor)
{
    const QColor minorColour = QColor::fromRgbF(1, 1, 0, 0.3);
    auto lines = [&](double fractionOfWidth, double fractionOfHeight, const QColor &colour) {
        painter.fillRect(QRectF(nearest(fractionOfWidth), 2, 1, nearest(h) - 4), colour);
        painter.fillRect(QRectF(2, nearest(fractionOfHeight), nearest(w) - 4, 1), colour);
    };
    for (int i = 0; i < 3; ++i) {
        if (minor) {
            for (int j = 1; j <= 2; ++j)
                lines(i * w / 3 + j * w / 9, i * h / 3 + j * h / 9, minorColour);
        }
        if (i > 0 && major)
            lines(i * w / 3, i * h / 3, Qt::white);
    }
}

void paintCropBorder(QPainter &painter, double w, double h, const QString &border)
{
    const QImage image = ui::imageNamed(border);
    if (image.isNull())
        return;
    const QPixmap pixmap = QPixmap::fromImage(image);
    // The source margins are in image pixels, so the 23-point cap is scaled by the picture's pixel
    // ratio; the target margins stay in points.
    const int cap = int(kBorderCap * image.devicePixelRatio());
    const QRectF target = QRectF(0, 0, w, h)
                              .adjusted(-kCropBorderOutset, -kCropBorderOutset, kCropBorderOutset,
                                  kCropBorderOutset);
    qDrawBorderPixmap(&painter, target.toAlignedRect(),
        QMargins(kBorderCap, kBorderCap, kBorderCap, kBorderCap), pixmap, pixmap.rect(),
        QMargins(cap, cap, cap, cap));
}
