/*
 * Paints 49 procedural 1024 by 768 backdrop photos and saves each as a JPEG plus a 60-pixel square
 * thumbnail. Photo n goes to one of four scene painters in turn, which draw from a number sequence
 * seeded with n * 7 + 3 and a noise seed of n + 11, so every seed comes from n alone. Saving stops
 * at the first failure.
 */
#include "resources/generator/Generators.h"
#include "resources/generator/ProceduralNoise.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kThumb = 60;
constexpr int kPhotos = 49;

QColor hsv(double hue, double saturation, double value)
{
    // Adding 1 before the modulo wraps hues shifted out of range by the scenes' offsets: -0.2
    // becomes 0.8, 1.1 becomes 0.1.
    return QColor::fromHsvF(std::fmod(hue + 1, 1.0), saturation, value);
}

// A sky from the zenith to the horizon, with soft clouds.
void drawSky(QPainter &p, noise::Sequence &r, uint32_t seed)
{
    const double hue = r.between(0.52, 0.66);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, hsv(hue, 0.75, 0.65));
    sky.setColorAt(1, hsv(hue - r.between(0.0, 0.5), 0.35, 0.98));
    p.fillRect(QRect(0, 0, kWidth, kHeight), sky);
    // Clouds are computed at quarter size, 256 by 192 noise samples, and stretched over the frame
    // by drawImage.
    QImage clouds(kWidth / 4, kHeight / 4, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < clouds.height(); ++y) {
        for (int x = 0; x < clouds.width(); ++x) {
            const double n = noise::fractal(x, y, 64, 5, seed);
            // Noise up to 0.5 leaves clear sky and opacity reaches its 220 cap near 0.83; 0.7
            // gives 0.6 times 220, alpha 132.
            const int a = int(std::clamp((n - 0.5) * 3.0, 0.0, 1.0) * 220);
            clouds.setPixel(x, y, qPremultiply(qRgba(255, 255, 255, a)));
        }
    }
    p.drawImage(QRect(0, 0, kWidth, kHeight), clouds);
}

// Hills in layers fading into the distance under a sky.
void drawLandscape(QPainter &p, noise::Sequence &r, uint32_t seed)
{
    drawSky(p, r, seed);
    const double hue = r.between(0.2, 0.4);
    for (int layer = 0; layer < 4; ++layer) {
        QPainterPath hill;
        // Baselines sit at 45, 58, 71 and 84 percent of the height; later layers lie lower, are
        // drawn over earlier ones and are darker.
        const double base = kHeight * (0.45 + layer * 0.13);
        hill.moveTo(0, kHeight);
        // Ridges are sampled every 16 pixels, 65 points from 0 to 1024 inclusive.
        for (int x = 0; x <= kWidth; x += 16)
            hill.lineTo(x, base - 90 * noise::fractal(x, layer * 50, 300, 3, seed + layer));
        hill.lineTo(kWidth, kHeight);
        hill.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(hsv(hue + layer * 0.02, 0.3 + layer * 0.15, 0.75 - layer * 0.15));
        p.drawPath(hill);
    }
}

// Out-of-focus lights on a dark ground.
void drawBokeh(QPainter &p, noise::Sequence &r, uint32_t)
{
    const double hue = r.next();
    p.fillRect(QRect(0, 0, kWidth, kHeight), hsv(hue, 0.6, 0.12));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        const QPointF centre(r.between(0, kWidth), r.between(0, kHeight));
        const double radius = r.between(20, 110);
        QRadialGradient light(centre, radius);
        const QColor colour = hsv(hue + r.between(-0.12, 0.12), 0.55, 1);
        // Alpha steps from 110 at the centre to 70 at 85 percent of the radius, then to 0, giving
        // each light a soft edge.
        light.setColorAt(0, QColor(colour.red(), colour.green(), colour.blue(), 110));
        light.setColorAt(0.85, QColor(colour.red(), colour.green(), colour.blue(), 70));
        light.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
        p.setBrush(light);
        p.drawEllipse(centre, radius, radius);
    }
}

// Broad fields of colour blending into each other.
void drawColourField(QPainter &p, noise::Sequence &r, uint32_t)
{
    const double hue = r.next();
    p.fillRect(QRect(0, 0, kWidth, kHeight), hsv(hue, 0.5, 0.8));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        const QPointF centre(r.between(0, kWidth), r.between(0, kHeight));
        const double radius = r.between(250, 600);
        QRadialGradient field(centre, radius);
        const QColor colour = hsv(hue + r.between(-0.3, 0.3), r.between(0.4, 0.9), 0.9);
        field.setColorAt(0, colour);
        field.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
        p.setBrush(field);
        p.drawEllipse(centre, radius, radius);
    }
}

using Scene = void (*)(QPainter &, noise::Sequence &, uint32_t);
// Photo n uses scene n modulo 4, so reordering this table changes which scene each file holds.
const Scene kScenes[] = {drawSky, drawLandscape, drawBokeh, drawColourField};

QImage photo(int n)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    noise::Sequence r(uint32_t(n * 7 + 3));
    kScenes[n % std::size(kScenes)](p, r, uint32_t(n + 11));
    return image;
}

// The middle square of a photo, small, for the bar.
QImage thumbnail(const QImage &photo)
{
    // Takes a height-sided square from the middle: 768 pixels starting at x 128 for a 1024 by 768
    // photo.
    const int side = photo.height();
    return photo.copy((photo.width() - side) / 2, 0, side, side)
        .scaled(kThumb, kThumb, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

bool writeCanvasPhotos(const QString &folder)
{
    const QDir dir(folder);
    for (int n = 0; n < kPhotos; ++n) {
        const QImage picture = photo(n);
        // Files are numbered from 1 with three digits, D001 to D049.
        if (!savePicture(picture, dir.filePath(QString::asprintf("D%03d.jpg", n + 1)))
            || !savePicture(
                thumbnail(picture), dir.filePath(QString::asprintf("D%03d_thumb.jpg", n + 1))))
            return false;
    }
    return true;
}
