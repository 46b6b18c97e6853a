/*
 * Generates 38 procedural 512 by 512 textures saved as E001.png to E038.png. Texture n takes one
 * of eight families in turn and a palette from a ten-entry table; most families give shaded a
 * per-pixel weight that mix turns into a blend of the palette's two colours, while dots paints
 * circles instead. The seed n + 1 also sets stripe widths, dot spacing and gradient angles.
 */
#include "resources/generator/Generators.h"
#include "resources/generator/ProceduralNoise.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSide = 512;
constexpr int kTextures = 38;

QRgb mix(const QColor &a, const QColor &b, double t)
{
    // Clamped because some weights leave 0 to 1: gradient reaches about 0.5 plus or minus 0.71 at
    // the corners.
    t = std::clamp(t, 0.0, 1.0);
    // Channels blend linearly and truncate: red from 92 to 170 at 0.5 gives 92 + 39 = 131.
    return qRgb(int(a.red() + (b.red() - a.red()) * t),
        int(a.green() + (b.green() - a.green()) * t), int(a.blue() + (b.blue() - a.blue()) * t));
}

// Fills every pixel with `shade(x, y)` between the two colours.
template <class Shade> QImage shaded(const QColor &a, const QColor &b, Shade shade)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x)
            row[x] = mix(a, b, shade(x, y));
    }
    return image;
}

QImage wood(const QColor &a, const QColor &b, uint32_t seed)
{
    return shaded(a, b, [seed](int x, int y) {
        const double warp = noise::fractal(x, y, 128, 3, seed) * 18;
        // At 0.204 radians per row, unwarped rings repeat about every 31 rows, bent by up to 18
        // times the noise.
        const double rings = std::sin((y * 0.12 + warp) * 1.7 + x * 0.004);
        return 0.5 + 0.35 * rings + 0.15 * (noise::value(x, y * 8, 32, seed + 7) - 0.5);
    });
}

QImage marble(const QColor &a, const QColor &b, uint32_t seed)
{
    return shaded(a, b, [seed](int x, int y) {
        const double turbulence = noise::fractal(x, y, 160, 5, seed) * 9;
        // The absolute sine repeats about every 175 pixels along x + y; the 0.35 power lifts
        // values toward 1 (0.1 becomes 0.45), leaving narrow first-colour veins.
        const double vein = std::abs(std::sin((x + y) * 0.018 + turbulence));
        return std::pow(vein, 0.35);
    });
}

QImage paper(const QColor &a, const QColor &b, uint32_t seed)
{
    return shaded(a, b, [seed](int x, int y) {
        return 0.15 + 0.5 * noise::fractal(x, y, 64, 4, seed) + 0.2 * noise::hash(x, y, seed);
    });
}

QImage fabric(const QColor &a, const QColor &b, uint32_t seed)
{
    return shaded(a, b, [seed](int x, int y) {
        const double warp = 0.5 + 0.5 * std::sin(x * 0.8);
        const double weft = 0.5 + 0.5 * std::sin(y * 0.8);
        // Alternate 4 by 4 cells take the across-varying or down-varying sine, whose period is
        // about 7.9 pixels.
        const double weave = ((x / 4 + y / 4) % 2) ? warp : weft;
        return 0.2 + 0.6 * weave + 0.2 * noise::value(x, y, 24, seed);
    });
}

QImage grain(const QColor &a, const QColor &b, uint32_t seed)
{
    return shaded(a, b, [seed](int x, int y) {
        return 0.35 * noise::hash(x, y, seed) + 0.65 * noise::fractal(x, y, 96, 4, seed + 3);
    });
}

QImage stripes(const QColor &a, const QColor &b, uint32_t seed)
{
    // Width is 16 to 48 in steps of 8 and slant 0, 0.5 or 1; seed 6 gives 24-pixel vertical
    // stripes, seed 14 48-pixel stripes at slant 1.
    const double width = 16 + seed % 5 * 8;
    const double slant = (seed % 3) * 0.5;
    return shaded(a, b, [width, slant](int x, int y) {
        return std::fmod(x + y * slant + 4096 * width, 2 * width) < width ? 0.0 : 1.0;
    });
}

QImage dots(const QColor &a, const QColor &b, uint32_t seed)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(a);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(b);
    // Spacing runs 32 to 80 with radius 0.28 of it, odd rows shifted half a step; the loops pass
    // the edge by a step so cut circles also appear. Seed 7 gives spacing 80, radius 22.4.
    const double step = 32 + seed % 4 * 16;
    for (double y = 0; y < kSide + step; y += step) {
        const double shift = int(y / step) % 2 ? step / 2 : 0;
        for (double x = 0; x < kSide + step; x += step)
            p.drawEllipse(QPointF(x + shift, y), step * 0.28, step * 0.28);
    }
    return image;
}

QImage gradient(const QColor &a, const QColor &b, uint32_t seed)
{
    const double angle = seed * 0.7;
    const double cx = std::cos(angle);
    const double cy = std::sin(angle);
    return shaded(a, b, [cx, cy](int x, int y) {
        // Projection onto the angle's direction over the side, so the centre weighs 0.5; seed 8
        // uses 5.6 radians.
        return 0.5 + ((x - kSide / 2.0) * cx + (y - kSide / 2.0) * cy) / kSide;
    });
}

using Family = QImage (*)(const QColor &, const QColor &, uint32_t);

struct Palette {
    QColor a;
    QColor b;
};

const Family kFamilies[] = {wood, marble, paper, fabric, grain, stripes, dots, gradient};

const Palette kPalettes[] = {
    {QColor(92, 56, 30), QColor(170, 116, 70)},
    {QColor(230, 228, 222), QColor(120, 118, 125)},
    {QColor(240, 232, 210), QColor(205, 190, 160)},
    {QColor(40, 60, 110), QColor(90, 120, 170)},
    {QColor(30, 30, 34), QColor(110, 110, 118)},
    {QColor(236, 96, 84), QColor(250, 224, 200)},
    {QColor(32, 150, 140), QColor(230, 245, 240)},
    {QColor(120, 60, 160), QColor(250, 170, 90)},
    {QColor(60, 120, 60), QColor(200, 220, 140)},
    {QColor(20, 40, 70), QColor(240, 200, 90)},
};

// Texture n (0-based): the families in turn, each with a palette of its own.
QImage texture(int n)
{
    const int families = int(std::size(kFamilies));
    // Index (3n + n / 8) mod 10: texture 9 gets (27 + 1) mod 10 = 8, with marble.
    const Palette &palette = kPalettes[(n * 3 + n / families) % std::size(kPalettes)];
    return kFamilies[n % families](palette.a, palette.b, uint32_t(n + 1));
}

} // namespace

bool writeCanvasTextures(const QString &folder)
{
    const QDir dir(folder);
    for (int n = 0; n < kTextures; ++n) {
        // Stops at the first failed save.
        if (!savePicture(texture(n), dir.filePath(QString::asprintf("E%03d.png", n + 1))))
            return false;
    }
    return true;
}
