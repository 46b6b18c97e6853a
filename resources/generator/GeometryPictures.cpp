#include "resources/generator/Generators.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>

namespace {

using Drawing = std::function<void(QPainter &)>;

struct GeometryPicture {
    const char *name;
    int width; // points
    int height;
    Drawing draw; // in points, on a clear ground
};

QPen geometryLine(double width)
{
    return QPen(Qt::white, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// The crop rectangle's border, stretched between 23-point caps and lying 4 points outside the
// rectangle: a thin frame on the rectangle's edge and a thick L at each corner.
void drawCropBorder(QPainter &p)
{
    const QRectF edge(4, 4, 52, 52);
    p.setPen(geometryLine(1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(edge.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double arm = 18;
    const double thick = 3;
    for (const QPointF &corner :
        {edge.topLeft(), edge.topRight(), edge.bottomLeft(), edge.bottomRight()}) {
        const double dx = corner.x() < 30 ? 1 : -1;
        const double dy = corner.y() < 30 ? 1 : -1;
        const QPointF outer(corner.x() - dx * thick, corner.y() - dy * thick);
        p.drawRect(QRectF(outer, QSizeF(dx * (arm + thick), dy * thick)).normalized());
        p.drawRect(QRectF(outer, QSizeF(dx * thick, dy * (arm + thick))).normalized());
    }
}

// "Custom": a free rectangle, its corners marked.
void drawCustomRatio(QPainter &p)
{
    p.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
    p.drawRect(QRectF(4, 6, 17, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (const QPointF &c : {QPointF(4, 6), QPointF(21, 6), QPointF(4, 19), QPointF(21, 19)})
        p.drawRect(QRectF(c.x() - 2, c.y() - 2, 4, 4));
}

// "Original": a picture with a hill and a sun in its frame.
void drawOriginalRatio(QPainter &p)
{
    p.setPen(geometryLine(2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3, 5, 19, 15));
    QPainterPath hill;
    hill.moveTo(4, 19);
    hill.lineTo(10, 12);
    hill.lineTo(14, 16);
    hill.lineTo(17, 13);
    hill.lineTo(21, 19);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(hill);
    p.drawEllipse(QPointF(17, 9), 1.8, 1.8);
}

// A quarter-turn arrow around a page, turning left (counter-clockwise) or right.
void drawQuarterTurn(QPainter &p, bool left)
{
    if (!left) {
        p.translate(30, 0);
        p.scale(-1, 1);
    }
    p.setPen(geometryLine(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(12, 12, 13, 15));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(5, 4, 18, 18), 30 * 16, 150 * 16);
    QPainterPath head;
    head.moveTo(2, 10);
    head.lineTo(5.5, 15);
    head.lineTo(9.5, 10.5);
    p.drawPath(head);
}

// A right triangle standing on the bottom line, its upright side at `edge`, its foot at `foot`.
QPainterPath mirrorTriangle(double edge, double foot)
{
    QPainterPath triangle;
    triangle.moveTo(edge, 7);
    triangle.lineTo(edge, 23);
    triangle.lineTo(foot, 23);
    triangle.closeSubpath();
    return triangle;
}

// Two triangles mirrored about the middle line, across (left-right) or down (top-bottom).
void drawMirror(QPainter &p, bool leftRight)
{
    if (!leftRight) {
        p.translate(30, 0);
        p.rotate(90);
    }
    p.setPen(QPen(Qt::white, 1.2, Qt::DashLine));
    p.drawLine(QPointF(15, 3), QPointF(15, 27));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(mirrorTriangle(12, 3));
    p.setPen(geometryLine(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mirrorTriangle(18, 27));
}

// The straightening slider's thumb: a white disc with a soft rim.
void drawStraightenThumb(QPainter &p)
{
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 152, 219));
    p.drawEllipse(QPointF(12, 12), 3, 3);
}

// The output-size button: a small frame inside a large one, with an arrow pulling its corner
// out to the large one's.
void drawResize(QPainter &p)
{
    p.setPen(geometryLine(1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3, 3, 18, 18));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3, 13, 8, 8));
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(12.5, 11.5), QPointF(18.5, 5.5));
    p.drawLine(QPointF(18.5, 5.5), QPointF(14, 5.5));
    p.drawLine(QPointF(18.5, 5.5), QPointF(18.5, 10));
}

const GeometryPicture kGeometryPictures[] = {
    {"NBorder.png", 60, 60, drawCropBorder},
    {"RWCropBorder.png", 60, 60, drawCropBorder},
    {"resize.png", 24, 24, drawResize},
    {"custom1.png", 25, 25, drawCustomRatio},
    {"original.png", 25, 25, drawOriginalRatio},
    {"rotatel.png", 30, 30, [](QPainter &p) { drawQuarterTurn(p, true); }},
    {"rotater.png", 30, 30, [](QPainter &p) { drawQuarterTurn(p, false); }},
    {"fliph.png", 30, 30, [](QPainter &p) { drawMirror(p, true); }},
    {"flipv.png", 30, 30, [](QPainter &p) { drawMirror(p, false); }},
    {"ss2.png", 24, 24, drawStraightenThumb},
};

} // namespace

bool writeGeometryPictures(const QString &folder)
{
    for (const GeometryPicture &picture : kGeometryPictures) {
        if (!savePictureAndDouble(folder, QString::fromLatin1(picture.name), [&picture](int scale) {
                return drawInPoints(picture.width, picture.height, scale, picture.draw);
            }))
            return false;
    }
    // The photo crop screen's "free" ratio exists only at double scale.
    return savePicture(drawInPoints(25, 25, 2, drawCustomRatio),
        QDir(folder).filePath(QStringLiteral("free@2x.png")));
}
