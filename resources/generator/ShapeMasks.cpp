/*
 * Turns each outline in kShapes into black-on-white pictures: a 512-pixel mask named SHnnn.png and
 * a 60-pixel icon named TSHnnn.png. Files are numbered from 1 in array order with three digits,
 * 001 to 021 for the 21 shapes. Outlines are built on a 100 x 100 grid, and maskPicture scales the
 * painter by side / 100 before filling. writeShapeMasks stops at the first failed save, leaving
 * any files already written.
 */
#include "resources/generator/Generators.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace {

constexpr int kMaskSide = 512;
constexpr int kIconSide = 60;

// Shapes on a 100 x 100 grid.
using Outline = std::function<QPainterPath()>;

// Centred at (50, 50) with outer radius 48, which leaves a 2-unit margin inside the grid.
QPainterPath polygon(int corners, double inner, double turn = -M_PI / 2)
{
    return starPolygon(QPointF(50, 50), corners, 48, inner, turn);
}

QPainterPath ellipse(double w, double h)
{
    QPainterPath path;
    path.addEllipse(QPointF(50, 50), w, h);
    return path;
}

QPainterPath heart()
{
    QPainterPath path;
    path.moveTo(50, 92);
    path.cubicTo(4, 62, 2, 30, 16, 16);
    path.cubicTo(30, 2, 46, 10, 50, 26);
    path.cubicTo(54, 10, 70, 2, 84, 16);
    path.cubicTo(98, 30, 96, 62, 50, 92);
    return path;
}

QPainterPath roundedSquare(double radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(4, 4, 92, 92), radius, radius);
    return path;
}

QPainterPath cross()
{
    QPainterPath path;
    path.addRect(QRectF(34, 4, 32, 92));
    path.addRect(QRectF(4, 34, 92, 32));
    // The two bars overlap in the centre square. Under the path's default odd-even fill that
    // square would be a hole, so simplified() merges them into one outline.
    return path.simplified();
}

QPainterPath crescent()
{
    QPainterPath moon = ellipse(46, 46);
    QPainterPath bite;
    bite.addEllipse(QPointF(68, 38), 38, 38);
    // The bite circle, radius 38 centred at (68, 38), removes the upper right and leaves a
    // crescent opening that way.
    return moon.subtracted(bite);
}

QPainterPath flower()
{
    QPainterPath path;
    for (int i = 0; i < 6; ++i) {
        const double angle = i * M_PI / 3;
        path.addEllipse(QPointF(50 + 26 * std::cos(angle), 50 + 26 * std::sin(angle)), 22, 22);
    }
    path.addEllipse(QPointF(50, 50), 26, 26);
    // simplified() merges the overlapping petals and centre, which odd-even filling would
    // otherwise punch into holes.
    return path.simplified();
}

QPainterPath drop()
{
    QPainterPath path;
    path.moveTo(50, 2);
    path.cubicTo(66, 30, 84, 48, 84, 64);
    path.cubicTo(84, 84, 68, 96, 50, 96);
    path.cubicTo(32, 96, 16, 84, 16, 64);
    path.cubicTo(16, 48, 34, 30, 50, 2);
    return path;
}

QPainterPath arch()
{
    QPainterPath path;
    path.moveTo(14, 96);
    path.lineTo(14, 44);
    // Starts at the left of the 72-unit circle (14, 44) and sweeps 180 degrees clockwise over the
    // top to (86, 44).
    path.arcTo(QRectF(14, 8, 72, 72), 180, -180);
    path.lineTo(86, 96);
    path.closeSubpath();
    return path;
}

QPainterPath shield()
{
    QPainterPath path;
    path.moveTo(8, 8);
    path.lineTo(92, 8);
    path.lineTo(92, 46);
    path.cubicTo(92, 72, 70, 88, 50, 96);
    path.cubicTo(30, 88, 8, 72, 8, 46);
    path.closeSubpath();
    return path;
}

QPainterPath bubble()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(4, 8, 92, 64), 18, 18);
    QPainterPath tail;
    tail.moveTo(24, 68);
    tail.lineTo(18, 94);
    tail.lineTo(46, 70);
    tail.closeSubpath();
    return path.united(tail);
}

QPainterPath ring()
{
    // Outer radius 48 minus inner radius 20 leaves a band 28 units wide around a see-through
    // centre.
    return ellipse(48, 48).subtracted(ellipse(20, 20));
}

// The shapes in bar order; the second and third are the heart and the star that the
// video-in-photo and logo tools use for opaque photos.
const Outline kShapes[] = {
    [] { return ellipse(48, 48); },
    heart,
    [] { return polygon(5, 20); },
    [] { return polygon(6, 0, 0); },
    [] { return roundedSquare(18); },
    [] { return polygon(4, 0); },
    [] { return polygon(3, 0); },
    [] { return ellipse(32, 48); },
    [] { return polygon(8, 0, M_PI / 8); },
    [] { return polygon(6, 28); },
    cross,
    crescent,
    flower,
    drop,
    [] { return polygon(5, 0); },
    arch,
    shield,
    bubble,
    ring,
    [] { return ellipse(48, 30); },
    [] { return polygon(12, 38); },
};

// The shape in black on white: the mask the shape canvas reads (its red channel), and at icon
// size what its bar shows.
QImage maskPicture(const Outline &outline, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 100-unit grid onto side pixels: a factor of 5.12 for masks and 0.6 for icons.
    p.scale(side / 100.0, side / 100.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(outline());
    return image;
}

} // namespace

bool writeShapeMasks(const QString &folder)
{
    const QDir dir(folder);
    int number = 1;
    for (const Outline &outline : kShapes) {
        // %03d pads the number, so shape 1 becomes SH001.png and TSH001.png.
        if (!savePicture(maskPicture(outline, kMaskSide),
                dir.filePath(QString::asprintf("SH%03d.png", number)))
            || !savePicture(maskPicture(outline, kIconSide),
                dir.filePath(QString::asprintf("TSH%03d.png", number))))
            return false;
        ++number;
    }
    return true;
}
