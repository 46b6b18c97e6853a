#include "resources/generator/SampleScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace samplescene {

namespace {

constexpr double kPi = std::numbers::pi;

// Bands of the picture, top to bottom.
constexpr int kPaleBandEnd = 90;   // all hues, saturation falling downwards
constexpr int kDarkBandEnd = 180;  // all hues, brightness falling downwards
constexpr int kSkinBandEnd = 270;  // skin tones (left) and fine detail (right)
constexpr int kRampEnd = 315;      // smooth grey ramp; grey steps below it
constexpr int kDetailLeft = 400;   // where the fine detail starts in the skin band

// Light to dark skin tones.
constexpr QRgb kSkinTones[] = {
    qRgb(255, 224, 196), qRgb(241, 194, 167), qRgb(224, 172, 138), qRgb(198, 134, 99),
    qRgb(161, 102, 72),  qRgb(120, 75, 52),   qRgb(89, 55, 40),    qRgb(60, 40, 30),
};

int toByte(double v)
{
    return std::clamp(static_cast<int>(std::lround(v * 255.0)), 0, 255);
}

// Hue in degrees, saturation and value in 0..1.
QRgb hsv(double hue, double saturation, double value)
{
    hue = std::fmod(hue, 360.0);
    if (hue < 0)
        hue += 360.0;
    const double c = value * saturation;
    const double x = c * (1.0 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1.0));
    const double m = value - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue / 60.0)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    return qRgb(toByte(r + m), toByte(g + m), toByte(b + m));
}

QRgb grey(int level)
{
    return qRgb(level, level, level);
}

QRgb scaled(QRgb colour, double factor)
{
    return qRgb(std::clamp(static_cast<int>(qRed(colour) * factor), 0, 255),
                std::clamp(static_cast<int>(qGreen(colour) * factor), 0, 255),
                std::clamp(static_cast<int>(qBlue(colour) * factor), 0, 255));
}

// Stripes one and two pixels wide above, rings whose phase moves below.
QRgb detail(int x, int y, double seconds)
{
    const int dx = x - kDetailLeft;
    const int dy = y - kDarkBandEnd;
    if (dy < (kSkinBandEnd - kDarkBandEnd) / 2) {
        const bool on = dx < 120 ? (dx % 2 == 0) : ((dx + dy) / 2 % 2 == 0);
        return grey(on ? 235 : 20);
    }
    const double cx = x - (kDetailLeft + (kWidth - kDetailLeft) / 2.0);
    const double cy = y - (kSkinBandEnd - 22.0);
    const double rings = std::cos((cx * cx + cy * cy) / 40.0 - seconds * 6.0);
    return grey(toByte(0.5 + 0.5 * rings));
}

// A shaded skin-coloured disc sliding back and forth over the swatches.
bool face(int x, int y, double seconds, QRgb *colour)
{
    constexpr double radius = 36.0;
    const double travel = 0.5 - 0.5 * std::cos(2.0 * kPi * seconds / kSeconds);
    const double cx = 50.0 + travel * (kDetailLeft - 100.0);
    const double cy = (kDarkBandEnd + kSkinBandEnd) / 2.0;
    const double distance = std::hypot(x - cx, y - cy) / radius;
    if (distance > 1.0)
        return false;
    *colour = scaled(kSkinTones[2], 1.08 - 0.3 * distance * distance);
    return true;
}

} // namespace

QImage picture(int index)
{
    const double seconds = static_cast<double>(index) / kFramesPerSecond;
    const double hueShift = index * 3.0; // the hue bands drift sideways
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const double hue = 360.0 * x / kWidth + hueShift;
            QRgb colour;
            if (y < kPaleBandEnd) {
                colour = hsv(hue, 1.0 - 0.85 * y / kPaleBandEnd, 1.0);
            } else if (y < kDarkBandEnd) {
                colour = hsv(hue, 1.0, 1.0 - 0.8 * (y - kPaleBandEnd) / (kDarkBandEnd - kPaleBandEnd));
            } else if (y < kSkinBandEnd) {
                if (x >= kDetailLeft)
                    colour = detail(x, y, seconds);
                else if (!face(x, y, seconds, &colour))
                    colour = kSkinTones[x * std::size(kSkinTones) / kDetailLeft];
            } else if (y < kRampEnd) {
                colour = grey(255 * x / (kWidth - 1));
            } else {
                colour = grey(255 * (x * 11 / kWidth) / 10);
            }
            line[x] = colour;
        }
    }
    return image;
}

void sound(long first, int count, std::vector<float> &left, std::vector<float> &right)
{
    left.resize(count);
    right.resize(count);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(first + i) / kSampleRate;
        // A short high blip at the start of every second marks time over two steady tones.
        const double intoSecond = t - std::floor(t);
        const double blip =
            intoSecond < 0.08 ? 0.2 * std::sin(2 * kPi * 880.0 * t) * (1.0 - intoSecond / 0.08) : 0.0;
        left[i] = static_cast<float>(0.25 * std::sin(2 * kPi * 440.0 * t) + blip);
        right[i] = static_cast<float>(0.25 * std::sin(2 * kPi * 554.37 * t) + blip);
    }
}

} // namespace samplescene
