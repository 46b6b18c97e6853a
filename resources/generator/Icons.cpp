/*
 * Draws the app's toolbar and sheet icons as white vector shapes on a 100-unit grid and writes
 * each one as PNG files through savePictureAndDouble. Each Icon pairs a file name and a side in
 * points with a drawing function. render sizes the image from the points and the scale, scales the
 * grid to it, runs the drawing, and recolours the result when the icon's ink is not white. outline
 * and fill only set the painter's pen and brush, so every drawing calls one of them before each
 * shape it paints. writeIcons walks the table in order and stops at the first save that fails.
 */
#include "resources/generator/Generators.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Angles for the sun's rays and the gear's teeth are in radians and use this constant.
constexpr double kPi = 3.14159265358979323846;
// Ink for the three sheet icons; render applies it after drawing, so their drawing functions still
// paint in white.
const QColor kSheetBlue(0, 122, 255);

// Every icon is drawn in white on a 100 x 100 grid; the painter scales the grid to the
// picture, so one drawing serves the plain and the double-scale file.
using Drawing = std::function<void(QPainter &)>;

struct Icon {
    const char *name;
    int points;
    Drawing draw;
    // Icons shown on the light rows of a sheet are drawn in its text colour instead.
    QColor ink = Qt::white;
};

// Round caps and joins give open paths rounded ends. The width is in grid units and scales with
// the picture.
QPen stroke(double width = 7)
{
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Clears the brush so closed shapes drawn next are rings only. The setting holds until the next
// call to outline or fill.
void outline(QPainter &p, double width = 7)
{
    p.setPen(stroke(width));
    p.setBrush(Qt::NoBrush);
}

void fill(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
}

// The outline runs from the tip at (50, 8) down the left side and round the lower half of an
// ellipse centred at (50, 69). It then curves back up to the tip.
void drawDrop(QPainter &p)
{
    QPainterPath drop;
    drop.moveTo(50, 8);
    drop.cubicTo(50, 8, 18, 48, 18, 64);
    drop.arcTo(18, 46, 64, 46, 180, 180);
    drop.cubicTo(82, 48, 50, 8, 50, 8);
    outline(p);
    p.drawPath(drop);
    fill(p);
    // Qt angles are in sixteenths of a degree: a start of 180 with a sweep of 180 fills the lower
    // half of the inner ellipse.
    p.drawPie(QRectF(28, 56, 44, 30), 180 * 16, 180 * 16);
}

void drawRecolor(QPainter &p)
{
    outline(p);
    p.drawEllipse(QRectF(10, 24, 46, 46));
    fill(p);
    p.drawEllipse(QRectF(46, 34, 44, 44));
    outline(p, 6);
    // The arc runs from 30 to 150 degrees, over the top of the two discs. The open head at its
    // right end makes it an arrow.
    p.drawArc(QRectF(22, 6, 56, 36), 30 * 16, 120 * 16);
    QPainterPath head;
    head.moveTo(78, 10);
    head.lineTo(74, 26);
    head.lineTo(60, 18);
    p.drawPath(head);
}

void drawCurve(QPainter &p)
{
    outline(p, 5);
    p.drawRect(QRectF(12, 12, 76, 76));
    QPainterPath curve;
    curve.moveTo(12, 88);
    curve.cubicTo(50, 88, 50, 12, 88, 12);
    outline(p, 7);
    p.drawPath(curve);
    fill(p);
    p.drawEllipse(QPointF(50, 50), 8, 8);
}

void drawSun(QPainter &p)
{
    fill(p);
    p.drawEllipse(QPointF(50, 50), 20, 20);
    outline(p);
    // Eight rays at 45-degree steps run from radius 30 to radius 42, leaving a gap of 10 outside
    // the disc of radius 20.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        p.drawLine(QPointF(50 + 30 * std::cos(a), 50 + 30 * std::sin(a)),
            QPointF(50 + 42 * std::cos(a), 50 + 42 * std::sin(a)));
    }
}

void drawRgb(QPainter &p)
{
    outline(p, 6);
    p.drawEllipse(QPointF(50, 34), 24, 24);
    p.drawEllipse(QPointF(34, 62), 24, 24);
    p.drawEllipse(QPointF(66, 62), 24, 24);
}

void drawContrast(QPainter &p)
{
    outline(p);
    p.drawEllipse(QPointF(50, 50), 38, 38);
    fill(p);
    // Starting at 90 degrees and sweeping 180 fills the left half of the ring.
    p.drawPie(QRectF(12, 12, 76, 76), 90 * 16, 180 * 16);
}

void drawThermometer(QPainter &p)
{
    outline(p, 6);
    QPainterPath tube;
    // A corner radius of 10 on a width of 20 makes both ends of the tube semicircles.
    tube.addRoundedRect(QRectF(40, 8, 20, 62), 10, 10);
    p.drawPath(tube);
    fill(p);
    p.drawEllipse(QPointF(50, 76), 16, 16);
    // The column runs from y 36 to 76, so it joins the bulb, whose centre is at y 76.
    p.drawRect(QRectF(46, 36, 8, 40));
}

void drawGradientMap(QPainter &p)
{
    // The ramp runs across from x 12 to 88 and fades from opaque white to alpha 40.
    QLinearGradient ramp(QPointF(12, 0), QPointF(88, 0));
    ramp.setColorAt(0, Qt::white);
    ramp.setColorAt(1, QColor(255, 255, 255, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(ramp);
    p.drawRoundedRect(QRectF(12, 30, 76, 40), 6, 6);
    outline(p, 5);
    p.drawRoundedRect(QRectF(12, 30, 76, 40), 6, 6);
}

void drawVignette(QPainter &p)
{
    QRadialGradient shade(QPointF(50, 50), 48);
    // The centre stays clear out to 0.55 of radius 48. The rectangle's corners lie beyond radius
    // 48 and take the end colour, white.
    shade.setColorAt(0.55, QColor(255, 255, 255, 0));
    shade.setColorAt(1, Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(8, 16, 84, 68), 6, 6);
    outline(p, 5);
    p.drawRoundedRect(QRectF(8, 16, 84, 68), 6, 6);
}

void drawGear(QPainter &p)
{
    QPainterPath gear;
    const int teeth = 8;
    // The loop builds 16 arcs, each pi/8 wide and centred on i * pi/8, with radius 42 for teeth
    // and 32 for gaps. For example, i = 0 spans -11.25 to 11.25 degrees at 42, and i = 1 spans
    // 11.25 to 33.75 at 32. The lineTo between them draws the tooth's flank.
    for (int i = 0; i < teeth * 2; ++i) {
        const double a = i * kPi / teeth;
        const double r = (i % 2 == 0) ? 42 : 32;
        const double half = kPi / teeth / 2;
        const QPointF from(50 + r * std::cos(a - half), 50 + r * std::sin(a - half));
        const QPointF to(50 + r * std::cos(a + half), 50 + r * std::sin(a + half));
        // Only the first point starts the path. Each later arc is joined to the one before it.
        if (i == 0)
            gear.moveTo(from);
        else
            gear.lineTo(from);
        gear.lineTo(to);
    }
    gear.closeSubpath();
    gear.addEllipse(QPointF(50, 50), 13, 13);
    // With odd-even filling, the inner circle becomes a hole through the gear.
    gear.setFillRule(Qt::OddEvenFill);
    fill(p);
    p.drawPath(gear);
}

void drawMore(QPainter &p)
{
    fill(p);
    for (double x : {22.0, 50.0, 78.0})
        p.drawEllipse(QPointF(x, 50), 9, 9);
}

void drawUndo(QPainter &p)
{
    outline(p, 8);
    QPainterPath arrow;
    arrow.moveTo(30, 38);
    arrow.lineTo(66, 38);
    // The cubic turns the line back on itself at the right, giving the arrow's rounded end.
    arrow.cubicTo(92, 38, 92, 82, 66, 82);
    arrow.lineTo(40, 82);
    p.drawPath(arrow);
    QPainterPath head;
    head.moveTo(40, 20);
    head.lineTo(18, 38);
    head.lineTo(40, 56);
    // The separate open head points left, with its tip at (18, 38), the start of the shaft.
    p.drawPath(head);
}

void drawShare(QPainter &p)
{
    outline(p, 7);
    QPainterPath box;
    box.moveTo(36, 36);
    box.lineTo(20, 36);
    box.lineTo(20, 90);
    box.lineTo(80, 90);
    box.lineTo(80, 36);
    // The box is left open at the top between x 36 and 64, where the arrow passes up through it.
    box.lineTo(64, 36);
    p.drawPath(box);
    p.drawLine(QPointF(50, 8), QPointF(50, 62));
    QPainterPath head;
    head.moveTo(34, 22);
    head.lineTo(50, 6);
    head.lineTo(66, 22);
    p.drawPath(head);
}

void drawCamera(QPainter &p)
{
    QPainterPath body;
    body.addRoundedRect(QRectF(8, 28, 84, 58), 10, 10);
    body.addRect(QRectF(34, 16, 32, 14));
    // Winding fill joins the viewfinder bump to the body. Subtracting the lens cuts a round hole,
    // and the smaller disc drawn next leaves a clear ring between radius 11 and 19.
    body.setFillRule(Qt::WindingFill);
    QPainterPath lens;
    lens.addEllipse(QPointF(50, 57), 19, 19);
    fill(p);
    p.drawPath(body.subtracted(lens));
    p.drawEllipse(QPointF(50, 57), 11, 11);
}

// A record button: a ring round a filled disc.
void drawRecord(QPainter &p)
{
    outline(p, 6);
    p.drawEllipse(QPointF(50, 50), 40, 40);
    fill(p);
    p.drawEllipse(QPointF(50, 50), 24, 24);
}

// A strip of film with its sprocket holes.
void drawFilm(QPainter &p)
{
    QPainterPath strip;
    strip.addRoundedRect(QRectF(16, 8, 68, 84), 6, 6);
    for (int i = 0; i < 5; ++i) {
        strip.addRect(QRectF(22, 14 + i * 16, 8, 8));
        strip.addRect(QRectF(70, 14 + i * 16, 8, 8));
    }
    strip.addRect(QRectF(36, 16, 28, 30));
    strip.addRect(QRectF(36, 54, 28, 30));
    // Odd-even filling cuts the ten sprocket holes and the two frame windows out of the strip.
    strip.setFillRule(Qt::OddEvenFill);
    fill(p);
    p.drawPath(strip);
}

// A framed picture: a sun over two hills.
void drawPhoto(QPainter &p)
{
    outline(p, 6);
    p.drawRoundedRect(QRectF(10, 18, 80, 64), 6, 6);
    fill(p);
    p.drawEllipse(QPointF(66, 38), 8, 8);
    QPainterPath hills;
    hills.moveTo(16, 76);
    hills.lineTo(38, 46);
    hills.lineTo(54, 66);
    hills.lineTo(64, 56);
    hills.lineTo(84, 76);
    hills.closeSubpath();
    p.drawPath(hills);
}

// The colour tools' slider thumb: a white disc with a soft grey rim.
void drawThumb(QPainter &p)
{
    // This icon keeps white ink, so render does not recolour it and the translucent grey rim
    // survives.
    p.setPen(QPen(QColor(0, 0, 0, 60), 6));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(50, 50), 40, 40);
}

// Files are written in this order. points is the side at scale 1.
const Icon kIcons[] = {
    {"color.png", 30, drawDrop},
    {"recolor.png", 30, drawRecolor},
    {"curve.png", 30, drawCurve},
    {"bright.png", 30, drawSun},
    {"rgb.png", 30, drawRgb},
    {"contrast.png", 30, drawContrast},
    {"temper.png", 30, drawThermometer},
    {"map.png", 30, drawGradientMap},
    {"vig.png", 30, drawVignette},
    {"settings3.png", 30, drawGear},
    {"more3.png", 30, drawMore},
    {"undo.png", 28, drawUndo},
    {"redo.png", 28,
        [](QPainter &p) {
            // Translating by 100 and then scaling x by -1 maps x to 100 - x, so redo is undo
            // mirrored across the grid.
            p.translate(100, 0);
            p.scale(-1, 1);
            drawUndo(p);
        }},
    {"share.png", 28, drawShare},
    {"camera_icon.png", 28, drawCamera},
    {"ss3.png", 22, drawThumb},
    {"record2.png", 30, drawRecord, kSheetBlue},
    {"film.png", 30, drawFilm, kSheetBlue},
    {"photo.png", 30, drawPhoto, kSheetBlue},
};

QImage render(const Icon &icon, int scale)
{
    // For example, 30 points at scale 2 give a 60-pixel side and a grid scale of 0.6.
    const int side = icon.points * scale;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so it is cleared to transparent before drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(side / 100.0, side / 100.0);
    icon.draw(painter);
    // SourceIn keeps each pixel's painted alpha but takes the ink's colour, so anti-aliased edges
    // keep their coverage. The transform is reset so the fill covers the whole image in pixels.
    if (icon.ink != QColor(Qt::white)) {
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), icon.ink);
    }
    return image;
}

} // namespace

bool writeIcons(const QString &folder)
{
    // A failed save returns at once. Files written before it stay on disk.
    for (const Icon &icon : kIcons) {
        if (!savePictureAndDouble(folder, QString::fromLatin1(icon.name),
                [&icon](int scale) { return render(icon, scale); }))
            return false;
    }
    return true;
}
