/*
 * Paints square icons on a fixed 100 x 100 grid at any pixel size, plain or over a rounded tile of
 * colour.
 */
#include "resources/generator/Generators.h"

#include <QPainter>

QImage renderOnGrid(int points, int scale, const std::function<void(QPainter &)> &draw)
{
    const int side = points * scale;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing);
    // A scale of side/100 maps the grid onto the picture: 30 points at scale 2 give 60 pixels, so
    // one grid unit is 0.6 pixels.
    painter.scale(side / 100.0, side / 100.0);
    draw(painter);
    return image;
}

QImage renderTileIcon(
    int points, int scale, const QColor &tile, const std::function<void(QPainter &)> &glyph)
{
    return renderOnGrid(points, scale, [&](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(tile);
        // The corner radius is in grid units, so corners keep their proportion at any scale.
        painter.drawRoundedRect(QRectF(0, 0, 100, 100), 22, 22);
        glyph(painter);
    });
}
