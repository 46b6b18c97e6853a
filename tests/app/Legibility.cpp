/*
 * Turns sRGB pixels into relative luminance and contrast ratios for legibility checks. The icon
 * check scales the icon onto its box and compares the mean luminance of the grab under opaque icon
 * pixels with the median of a ring two to three pixels out. The text check compares the box's
 * brightest pixel with its median.
 */
#include "tests/app/Legibility.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace legibility {

namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    // The sRGB transfer curve: a straight segment up to 0.04045, then a power of 2.4; channel 255
    // gives 1.0 and channel 0 gives 0.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb rgb)
{
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double ratio(double a, double b)
{
    // Argument order doesn't matter; white against black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    // With an even count this takes the upper of the two middle values, e.g. index 2 of 4, not
    // their mean.
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

double contrast(QRgb a, QRgb b)
{
    return ratio(luminance(a), luminance(b));
}

double iconContrast(const QImage &grab, const QImage &icon, const QRect &box)
{
    // Aspect is ignored so each drawn pixel maps to exactly one grab pixel of `box`.
    const QImage drawn = icon.convertToFormat(QImage::Format_ARGB32)
                             .scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < drawn.width() && y < drawn.height()
            && qAlpha(drawn.pixel(x, y)) >= 250;
    };
    // Chebyshev distance to the nearest opaque pixel, up to 4.
    auto distance = [&](int x, int y) {
        for (int d = 1; d <= 3; ++d) {
            for (int dy = -d; dy <= d; ++dy) {
                for (int dx = -d; dx <= d; ++dx) {
                    if (opaque(x + dx, y + dy))
                        return d;
                }
            }
        }
        return 4;
    };
    double strokes = 0;
    int strokeCount = 0;
    std::vector<double> around;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QPoint at = box.topLeft() + QPoint(x, y);
            // Only the part of the box inside the grab is measured.
            if (!grab.rect().contains(at))
                continue;
            const double seen = luminance(grab.pixel(at));
            if (opaque(x, y)) {
                strokes += seen;
                ++strokeCount;
            } else if (const int d = distance(x, y); d >= 2 && d <= 3) {
                around.push_back(seen); // clear of the strokes' smoothed edges
            }
        }
    }
    if (strokeCount == 0 || around.empty())
        return 1;
    // Mean of the stroke luminances against the ring's median.
    return ratio(strokes / strokeCount, median(around));
}

double textContrast(const QImage &grab, const QRect &box)
{
    std::vector<double> seen;
    double brightest = 0;
    // A box wholly outside the grab leaves `seen` empty, giving 1.
    const QRect inside = box.intersected(grab.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            seen.push_back(luminance(grab.pixel(x, y)));
            brightest = std::max(brightest, seen.back());
        }
    }
    if (seen.empty())
        return 1;
    return ratio(brightest, median(seen));
}

} // namespace legibility
