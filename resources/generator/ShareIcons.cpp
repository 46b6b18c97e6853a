/*
 * Writes the share-sheet icons. kShareIcons pairs each output file name with a tile colour and a
 * glyph function. writeShareIcons hands each entry to savePictureAndDouble, whose render callback
 * calls renderTileIcon once for each scale. Every glyph helper sets its own pen and brush through
 * whiteOutline or whiteFill before it draws. Writing stops at the first picture that fails to
 * save.
 */
#include "resources/generator/Generators.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// Each share-sheet icon is a white glyph on a rounded tile of the target's colour, drawn on a
// 100 x 100 grid that the painter scales to the picture.
using Glyph = std::function<void(QPainter &)>;

// One icon: the file name it is saved under, the tile colour behind it and the function that draws
// its glyph.
struct ShareIcon {
    const char *name;
    QColor tile;
    Glyph glyph;
};

// Passed to renderTileIcon as the icon size at each scale.
constexpr int kPoints = 30;

// Round caps and joins keep stroke ends and corners soft. The brush is cleared so closed shapes
// stay hollow.
void whiteOutline(QPainter &p, double width = 8)
{
    p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void whiteFill(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
}

void drawVee(QPainter &p)
{
    whiteOutline(p, 10);
    QPainterPath vee;
    vee.moveTo(26, 28);
    vee.lineTo(48, 76);
    vee.cubicTo(62, 62, 74, 44, 74, 32);
    p.drawPath(vee);
}

void drawBubbles(QPainter &p)
{
    whiteFill(p);
    p.drawEllipse(QRectF(14, 22, 48, 38));
    p.drawPolygon(QPolygonF({QPointF(22, 66), QPointF(26, 52), QPointF(36, 58)}));
    // The second bubble keeps its white fill but gets an outline in the tile's own green, which
    // separates it where it overlaps the first.
    p.setPen(QPen(QColor(9, 187, 7), 4));
    p.drawEllipse(QRectF(40, 42, 46, 36));
}

void drawCameraOutline(QPainter &p)
{
    whiteOutline(p);
    p.drawRoundedRect(QRectF(20, 20, 60, 60), 16, 16);
    p.drawEllipse(QPointF(50, 50), 14, 14);
    whiteFill(p);
    p.drawEllipse(QPointF(68, 32), 4, 4);
}

void drawEff(QPainter &p)
{
    whiteOutline(p, 11);
    QPainterPath stem;
    stem.moveTo(46, 86);
    stem.lineTo(46, 40);
    stem.cubicTo(46, 26, 54, 20, 68, 20);
    p.drawPath(stem);
    p.drawLine(QPointF(34, 50), QPointF(64, 50));
}

void drawEnvelope(QPainter &p)
{
    whiteOutline(p, 6);
    p.drawRoundedRect(QRectF(18, 30, 64, 42), 4, 4);
    QPainterPath flap;
    flap.moveTo(20, 33);
    flap.lineTo(50, 56);
    flap.lineTo(80, 33);
    p.drawPath(flap);
}

void drawPhotos(QPainter &p)
{
    whiteOutline(p, 6);
    p.drawRect(QRectF(26, 22, 54, 42));
    whiteFill(p);
    p.drawRect(QRectF(18, 34, 54, 44));
    // The foreground photo's mountain is filled in the tile's orange, so it reads as cut out of
    // the white photo.
    p.setBrush(QColor(255, 149, 0));
    p.drawPolygon(QPolygonF(
        {QPointF(22, 74), QPointF(40, 50), QPointF(52, 64), QPointF(58, 56), QPointF(68, 74)}));
}

void drawDots(QPainter &p)
{
    whiteFill(p);
    for (double x : {28.0, 50.0, 72.0})
        p.drawEllipse(QPointF(x, 50), 8, 8);
}

// Entries are written in this order. A failure partway leaves the earlier icons written and the
// later ones not.
const ShareIcon kShareIcons[] = {
    {"vine.png", QColor(0, 191, 143), drawVee},
    {"wechat.png", QColor(9, 187, 7), drawBubbles},
    {"instagram.png", QColor(193, 53, 132), drawCameraOutline},
    {"facebook.png", QColor(59, 89, 152), drawEff},
    {"mail.png", QColor(0, 122, 255), drawEnvelope},
    {"library.png", QColor(255, 149, 0), drawPhotos},
    {"more.png", QColor(142, 142, 147), drawDots},
};

} // namespace

bool writeShareIcons(const QString &folder)
{
    for (const ShareIcon &icon : kShareIcons) {
        // The lambda holds the entry by reference and is called at scales 1 and 2 before the loop
        // moves on.
        if (!savePictureAndDouble(folder, QString::fromLatin1(icon.name), [&icon](int scale) {
                return renderTileIcon(kPoints, scale, icon.tile, icon.glyph);
            }))
            return false;
    }
    return true;
}
