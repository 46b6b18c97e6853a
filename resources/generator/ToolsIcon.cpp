#include "resources/generator/Generators.h"

#include <QPainterPath>

namespace {

// The main screen's Tools button: a picture on a canvas with a pencil across its corner, white
// on clear, 30 points.
void drawToolsIcon(QPainter &p)
{
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 5, 20, 20), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 10, 10, 10));
    QPainterPath pencil;
    pencil.moveTo(27.5, 4.5);
    pencil.lineTo(29, 6);
    pencil.lineTo(18, 17);
    pencil.lineTo(15.5, 18);
    pencil.lineTo(16.5, 15.5);
    pencil.closeSubpath();
    p.setPen(QPen(QColor(0, 0, 0, 140), 0.8));
    p.drawPath(pencil);
}

} // namespace

bool writeToolsIcon(const QString &folder)
{
    return savePictureAndDouble(folder, QStringLiteral("tools.png"),
        [](int scale) { return drawInPoints(30, 30, scale, drawToolsIcon); });
}
