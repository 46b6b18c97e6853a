/*
 * Paints the cross-promotion app icons, a card backdrop and a close control, and saves them. Each
 * PromoIcon names a file base, a tile colour and a white glyph. renderPromoIcon scales the
 * 100-unit grid to 120 pixels and fills it with a vertical gradient from a lighter tile colour
 * down to the tile colour, then draws the glyph. renderBackdrop draws its discs from a fixed-seed
 * sequence, so their layout repeats. writePromoPictures saves the icons first, then both backdrop
 * sizes and the close button, stopping at the first failed save.
 */
#include "resources/generator/Generators.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdint>
#include <functional>

namespace {

// The built-in cross-promotion apps' icons: "<base>@2x.jpg", a glyph on a tile of the app's
// colour, drawn on a 100 x 100 grid.
constexpr int kIconPixels = 120;

struct PromoIcon {
    const char *base;
    QColor tile;
    std::function<void(QPainter &)> glyph;
};

QPen whitePen(double width)
{
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawLoop(QPainter &p)
{
    p.setPen(whitePen(9));
    p.setBrush(Qt::NoBrush);
    // The arc runs from 100 degrees through 300, leaving a 60-degree gap near the top. The
    // triangle at that gap serves as the arrowhead.
    p.drawArc(QRectF(24, 24, 52, 52), 100 * 16, 300 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(44, 14), QPointF(60, 24), QPointF(44, 34)}));
}

void drawStill(QPainter &p)
{
    p.setPen(whitePen(6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(20, 26, 60, 48));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF(
        {QPointF(26, 68), QPointF(44, 44), QPointF(56, 58), QPointF(64, 50), QPointF(74, 68)}));
    p.drawEllipse(QPointF(66, 38), 5, 5);
}

void drawBars(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double heights[] = {30, 52, 40, 60};
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(22 + i * 15, 78 - heights[i], 10, heights[i]), 4, 4);
}

void drawSweep(QPainter &p)
{
    p.setPen(whitePen(8));
    p.setBrush(Qt::NoBrush);
    QPainterPath sweep;
    sweep.moveTo(18, 66);
    sweep.cubicTo(36, 30, 64, 30, 76, 50);
    p.drawPath(sweep);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(66, 54), QPointF(86, 58), QPointF(80, 38)}));
}

void drawFilmFrames(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(26, 16, 48, 68), 5, 5);
    // The translucent black darkens the holes and window over the white strip rather than cutting
    // through to the tile.
    p.setBrush(QColor(0, 0, 0, 90));
    for (int i = 0; i < 5; ++i) {
        p.drawRect(QRectF(29, 20 + i * 13, 6, 7));
        p.drawRect(QRectF(65, 20 + i * 13, 6, 7));
    }
    p.drawRect(QRectF(39, 22, 22, 56));
}

const PromoIcon kPromoIcons[] = {
    {"promo_loopcast", QColor(255, 149, 0), drawLoop},
    {"promo_stillframe", QColor(0, 150, 136), drawStill},
    {"promo_tonebook", QColor(88, 86, 214), drawBars},
    {"promo_slowpan", QColor(255, 45, 85), drawSweep},
    {"promo_framewise", QColor(52, 120, 246), drawFilmFrames},
};

QImage renderPromoIcon(const PromoIcon &icon)
{
    // RGB32 has no alpha, and the tile covers every pixel, so the white fill matters only under
    // the edges.
    QImage image(kIconPixels, kIconPixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kIconPixels / 100.0, kIconPixels / 100.0);
    QLinearGradient tile(0, 0, 0, 100);
    tile.setColorAt(0, icon.tile.lighter(115));
    tile.setColorAt(1, icon.tile);
    painter.fillRect(QRectF(0, 0, 100, 100), tile);
    icon.glyph(painter);
    return image;
}

// The cross-promotion card's fallback backdrop: a dusk gradient with soft discs of light, the
// same on every run (the discs come from a fixed sequence).
QImage renderBackdrop(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(24, 42, 96));
    sky.setColorAt(0.6, QColor(96, 44, 120));
    sky.setColorAt(1, QColor(196, 88, 92));
    p.fillRect(image.rect(), sky);
    std::uint32_t seed = 12345;
    // A linear congruential step. The top 24 bits divided by 2^24 give values in [0, 1).
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1 << 24);
    };
    p.setPen(Qt::NoPen);
    for (int disc = 0; disc < 18; ++disc) {
        const QPointF centre(next() * width, next() * height);
        // Radii run from 3% to 12% of the width: 18 to 72 pixels at width 600. Centres may fall
        // near edges, so discs can be cut off.
        const double radius = (0.03 + next() * 0.09) * width;
        QRadialGradient light(centre, radius);
        light.setColorAt(0, QColor(255, 236, 200, 90));
        light.setColorAt(1, QColor(255, 236, 200, 0));
        p.setBrush(light);
        p.drawEllipse(centre, radius, radius);
    }
    // A darker band at the top keeps white text on it readable.
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, QColor(0, 0, 0, 90));
    shade.setColorAt(0.7, QColor(0, 0, 0, 0));
    // The shade is drawn last so it also darkens the discs under the top band.
    p.fillRect(image.rect(), shade);
    return image;
}

// The popup's close control: a white cross on a dark disc, 32 points.
void drawClose(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    // The disc fills 80 of the 100 grid units, and the cross spans 28 units in its middle.
    p.drawEllipse(QRectF(10, 10, 80, 80));
    p.setPen(whitePen(8));
    p.drawLine(QPointF(36, 36), QPointF(64, 64));
    p.drawLine(QPointF(64, 36), QPointF(36, 64));
}

} // namespace

bool writePromoPictures(const QString &folder)
{
    for (const PromoIcon &icon : kPromoIcons) {
        if (!savePicture(renderPromoIcon(icon),
                folder + QLatin1Char('/') + QString::fromLatin1(icon.base)
                    + QStringLiteral("@2x.jpg")))
            return false;
    }
    // Both backdrops start from seed 12345 and place their discs in proportion to the image size,
    // so the 1200 x 800 picture is the 600 x 400 layout at twice the size.
    return savePicture(renderBackdrop(600, 400), folder + QStringLiteral("/imagev.jpg"))
        && savePicture(renderBackdrop(1200, 800), folder + QStringLiteral("/imagev_ipad.jpg"))
        && savePictureAndDouble(folder, QStringLiteral("recclose.png"),
            [](int scale) { return renderOnGrid(32, scale, drawClose); });
}
