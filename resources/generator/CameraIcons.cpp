#include "resources/generator/Generators.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The camera screen's top-panel icons: 30 points square, drawn on a 100 x 100 grid that the
// painter scales to the picture.
constexpr int kPoints = 30;

QImage render(int scale, const std::function<void(QPainter &)> &draw)
{
    QImage image(kPoints * scale, kPoints * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(image.width() / 100.0, image.height() / 100.0);
    draw(painter);
    return image;
}

QPainterPath bolt()
{
    QPainterPath path;
    path.moveTo(58, 6);
    path.lineTo(22, 56);
    path.lineTo(48, 56);
    path.lineTo(40, 94);
    path.lineTo(78, 40);
    path.lineTo(52, 40);
    path.closeSubpath();
    return path;
}

// Torch on: a filled yellow bolt.
void drawFlashOn(QPainter &p)
{
    p.setPen(QPen(QColor(255, 204, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 204, 0));
    p.drawPath(bolt());
}

// Torch off: a white outlined bolt struck through.
void drawFlashOff(QPainter &p)
{
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bolt());
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 16), QPointF(84, 84));
}

// Switch cameras: a camera body with two arrows chasing each other around the lens.
void drawSwitch(QPainter &p)
{
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath body;
    body.addRoundedRect(QRectF(8, 26, 84, 60), 10, 10);
    p.drawPath(body);
    p.drawRect(QRectF(34, 16, 32, 10));
    const QRectF ring(30, 38, 40, 36);
    p.drawArc(ring, 30 * 16, 140 * 16);
    p.drawArc(ring, 210 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(24, 50), QPointF(38, 50), QPointF(31, 60)}));
    p.drawPolygon(QPolygonF({QPointF(62, 62), QPointF(76, 62), QPointF(69, 52)}));
}

} // namespace

bool writeCameraIcons(const QString &folder)
{
    return savePictureAndDouble(folder, QStringLiteral("camera-flash-on.png"), [](int scale) {
        return render(scale, drawFlashOn);
    }) && savePictureAndDouble(folder, QStringLiteral("camera-flash-off.png"), [](int scale) {
        return render(scale, drawFlashOff);
    }) && savePictureAndDouble(folder, QStringLiteral("camera-switch.png"), [](int scale) {
        return render(scale, drawSwitch);
    });
}
