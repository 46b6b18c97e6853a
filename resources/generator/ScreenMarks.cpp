#include "resources/generator/Generators.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

// The main screen's time marker over the centre of the thumbnail strip: a thin white line
// between two small downward and upward pointers.
void drawMarker(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 0, 2, 60));
    QPainterPath pointers;
    pointers.moveTo(4, 0);
    pointers.lineTo(16, 0);
    pointers.lineTo(10, 6);
    pointers.closeSubpath();
    pointers.moveTo(4, 44);
    pointers.lineTo(16, 44);
    pointers.lineTo(10, 38);
    pointers.closeSubpath();
    p.drawPath(pointers);
}

// A round white slider thumb with a soft grey rim.
void drawRoundThumb(QPainter &p)
{
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(2, 2, 18, 18));
}

} // namespace

bool writeScreenMarks(const QString &folder)
{
    return savePictureAndDouble(folder, QStringLiteral("oback.png"), [](int scale) {
        return drawInPoints(20, 60, scale, drawMarker);
    }) && savePictureAndDouble(folder, QStringLiteral("ss.png"), [](int scale) {
        return drawInPoints(22, 22, scale, drawRoundThumb);
    });
}
