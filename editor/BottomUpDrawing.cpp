#include "editor/BottomUpDrawing.h"

#include <QPainter>

namespace {

// Whether the transform only turns by quarter turns and mirrors, besides scaling and moving.
bool isAxisAligned(const QTransform &t)
{
    return t.type() <= QTransform::TxScale
        || (t.type() == QTransform::TxRotate && qFuzzyIsNull(t.m11()) && qFuzzyIsNull(t.m22()));
}

// -1, 0 or 1; the rounding left by a quarter turn's cosine counts as 0.
double sign(double value)
{
    if (qFuzzyIsNull(value))
        return 0;
    return value > 0 ? 1 : -1;
}

} // namespace

void drawBottomUp(QImage &canvas, const QImage &image, const core::Rect &rect,
    const core::AffineTransform &transform, bool smooth)
{
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return;
    // Image pixels to the rectangle (the image's top row at the rectangle's top, which is its
    // larger y in a bottom-up space), then the transform, then the flip to the canvas's rows.
    const QTransform intoRect(rect.width() / image.width(), 0, 0, -rect.height() / image.height(),
        rect.x(), rect.y() + rect.height());
    const QTransform drawing(
        transform.a, transform.b, transform.c, transform.d, transform.tx, transform.ty);
    const QTransform toRows(1, 0, 0, -1, 0, canvas.height());
    const QTransform whole = intoRect * drawing * toRows;

    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    if (isAxisAligned(whole)) {
        // Quarter turns and mirrors are done exactly first (the painter's smooth path shifts
        // turned pictures by a pixel); only the scaling that is left is interpolated.
        const QTransform turn(
            sign(whole.m11()), sign(whole.m12()), sign(whole.m21()), sign(whole.m22()), 0, 0);
        const QImage turned = image.transformed(turn, Qt::FastTransformation);
        painter.drawImage(whole.mapRect(QRectF(image.rect())), turned);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setTransform(whole);
    painter.drawImage(QPointF(0, 0), image);
}
