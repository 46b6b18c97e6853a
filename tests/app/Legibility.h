#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>

// How well white marks read against what lies around them in a grab of the window, as contrast
// ratios of relative luminance: (lighter + 0.05) / (darker + 0.05), from 1 (none) to 21.
namespace legibility {

// Text needs 4.5:1 to read at small sizes; an icon's strokes 3:1.
inline constexpr double kText = 4.5;
inline constexpr double kIcon = 3.0;

double contrast(QRgb a, QRgb b);
// The icon `icon` as drawn at `box` of `grab` (grab pixels): its opaque pixels against the
// pixels two or three away from them that it leaves uncovered (their median). 1 when nothing
// of it is opaque.
double iconContrast(const QImage &grab, const QImage &icon, const QRect &box);
// Text drawn in `box` of `grab`: its brightest pixel against the box's median, the strokes
// being the smaller part of their box.
double textContrast(const QImage &grab, const QRect &box);

} // namespace legibility
