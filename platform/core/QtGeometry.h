#pragma once

#include "platform/core/Geometry.h"

#include <QRect>
#include <QRectF>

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

} // namespace core
