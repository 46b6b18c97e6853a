#include "resources/generator/Generators.h"

#include <QPainter>
#include <QPainterPath>

// The music browser's pictures: "cd.png" beside a category, "music.png" beside a track, and
// "cancel.png", the bar button that leaves the browser (and the dubbing screens).

namespace {

// A silver disc with a sheen and a hole, on a 100 x 100 grid.
void drawDisc(QPainter &p)
{
    QConicalGradient sheen(QPointF(50, 50), 30);
    sheen.setColorAt(0, QColor(235, 235, 240));
    sheen.setColorAt(0.25, QColor(160, 170, 185));
    sheen.setColorAt(0.5, QColor(235, 235, 240));
    sheen.setColorAt(0.75, QColor(160, 170, 185));
    sheen.setColorAt(1, QColor(235, 235, 240));
    p.setPen(QPen(QColor(110, 110, 120), 2));
    p.setBrush(sheen);
    QPainterPath disc;
    disc.addEllipse(QPointF(50, 50), 46, 46);
    disc.addEllipse(QPointF(50, 50), 9, 9);
    p.drawPath(disc);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(110, 110, 120), 1.5));
    p.drawEllipse(QPointF(50, 50), 18, 18);
}

// Two beamed notes in the browser's dark red.
void drawNotes(QPainter &p)
{
    const QColor red = QColor::fromHsvF(6 / 360.0, 0.78, 0.75);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(QPointF(28, 78), 14, 11);
    p.drawEllipse(QPointF(74, 70), 14, 11);
    p.drawRect(QRectF(36, 18, 6, 60));
    p.drawRect(QRectF(82, 10, 6, 60));
    QPainterPath beam;
    beam.moveTo(36, 18);
    beam.lineTo(88, 10);
    beam.lineTo(88, 24);
    beam.lineTo(36, 32);
    beam.closeSubpath();
    p.drawPath(beam);
}

// A white cross, drawn in the bar's tint through its alpha.
void drawCross(QPainter &p)
{
    p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(80, 80));
    p.drawLine(QPointF(80, 20), QPointF(20, 80));
}

} // namespace

bool writeMusicPictures(const QString &folder)
{
    return savePictureAndDouble(folder, QStringLiteral("cd.png"), [](int scale) {
        return renderOnGrid(30, scale, drawDisc);
    }) && savePictureAndDouble(folder, QStringLiteral("music.png"), [](int scale) {
        return renderOnGrid(30, scale, drawNotes);
    }) && savePictureAndDouble(folder, QStringLiteral("cancel.png"), [](int scale) {
        return renderOnGrid(22, scale, drawCross);
    });
}
