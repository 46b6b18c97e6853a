/*
 * Strokes a border with the pen centred half a line width inside the frame, so the whole stroke
 * falls within it.
 */
#include "platform/ui/Border.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace ui {

void drawBorder(
    QPainter &painter, const QRectF &frame, double cornerRadius, double width, const QColor &color)
{
    const QPaintDevice *device = painter.device();
    const double pixel = device ? 1.0 / device->devicePixelRatio() : 1.0;
    const double drawn = std::max(width, pixel);
    const double half = drawn / 2;
    // The radius shrinks by the same half width so the stroke's outer edge follows the frame's
    // corners; e.g. radius 5 with a 2-point line gives 4.
    const double radius = std::max(0.0, cornerRadius - half);
    painter.save();
    painter.setPen(QPen(color, drawn));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame.adjusted(half, half, -half, -half), radius, radius);
    painter.restore();
}

} // namespace ui
