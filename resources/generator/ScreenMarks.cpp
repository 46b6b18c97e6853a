#include "resources/generator/Generators.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// A picture of `width` x `height` points at `scale`, drawn in points on a clear ground.
QImage draw(int width, int height, int scale, const std::function<void(QPainter &)> &drawing)
{
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    drawing(painter);
    return image;
}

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
    const QDir dir(folder);
    return savePicture(draw(20, 60, 1, drawMarker), dir.filePath(QStringLiteral("oback.png")))
        && savePicture(draw(20, 60, 2, drawMarker), dir.filePath(QStringLiteral("oback@2x.png")))
        && savePicture(draw(22, 22, 1, drawRoundThumb), dir.filePath(QStringLiteral("ss.png")))
        && savePicture(draw(22, 22, 2, drawRoundThumb), dir.filePath(QStringLiteral("ss@2x.png")));
}
