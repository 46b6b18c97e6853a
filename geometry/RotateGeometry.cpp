#include "geometry/RotateGeometry.h"

#include <cmath>
#include <numbers>

core::AffineTransform quarterTurnTransform(
    int rst, int hst, int vst, double g, core::AffineTransform before)
{
    // Each step acts before the ones already there, so they are added last to first.
    core::AffineTransform t = before;
    if (hst)
        t = t.scaled(-1, 1);
    if (vst)
        t = t.scaled(1, -1);
    t = t.scaled(g, g);
    return t.rotated(-rst * std::numbers::pi / 2);
}

StraighteningZoom straighteningZoom(float theta, core::Size region, core::Size picture)
{
    const float a = std::fabs(theta);
    const float w = float(region.width);
    const float h = float(region.height);
    // The zoom that makes the turned picture cover the region along one axis, then the other.
    const float s1 = std::cos(a) * (w / 2 + (h / 2) * std::tan(a)) / (w / 2);
    const float s2 = std::cos(a) * (h / 2 + (w / 2) * std::tan(a)) / (h / 2);
    // The region's two diagonals, turned by theta, and how far each reaches along each axis.
    const double phi = std::fabs(std::atan2(double(h), double(w)));
    const double d = std::sqrt(double(w) * w + double(h) * h);
    const float a1 = float(std::fabs(d * std::cos(phi - theta)));
    const float b1 = float(std::fabs(d * std::sin(phi - theta)));
    const float a2 = float(std::fabs(d * std::cos(phi + theta)));
    const float b2 = float(std::fabs(d * std::sin(phi + theta)));
    auto fits = [&picture](float across, float down, float s) {
        return across <= picture.width * s + 1 && down <= picture.height * s + 1;
    };
    const QString first = QStringLiteral("use #1");
    const QString second = QStringLiteral("use #2");
    if (theta > 0) {
        if (!fits(a1, b1, s2))
            return {s1, first};
        if (!fits(a2, b2, s1))
            return {s2, first};
    } else {
        if (!fits(a1, b1, s1))
            return {s2, second};
        if (!fits(a2, b2, s2))
            return {s1, second};
    }
    if (s2 < s1)
        return {s2, second};
    return {s1, first};
}
