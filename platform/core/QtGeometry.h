#pragma once

#include "platform/core/Geometry.h"

#include <QRect>
#include <QRectF>
#include <QSize>

namespace core {

// A rectangle in points as Qt's rectangle of the same points.
inline QRectF toQRectF(const Rect &r)
{
    return QRectF(r.x(), r.y(), r.width(), r.height());
}

// The same rounded to whole points, as widgets are placed.
inline QRect toQRect(const Rect &r)
{
    return toQRectF(r).toRect();
}

// `picture` scaled, keeping its aspect ratio, to fit into `box` (or, with `covering`, to cover
// it), but never enlarged: the picture's own size when the box is as large or empty. A picture
// shown that way needs no more pixels than this.
inline QSize scaledDownInto(QSize picture, QSize box, bool covering = false)
{
    if (box.isEmpty() || picture.isEmpty())
        return picture;
    const QSize scaled
        = picture.scaled(box, covering ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio)
              .expandedTo(QSize(1, 1));
    return scaled.width() >= picture.width() || scaled.height() >= picture.height() ? picture
                                                                                    : scaled;
}

} // namespace core
