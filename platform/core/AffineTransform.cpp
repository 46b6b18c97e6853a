/*
 * Builds, combines, inverts and applies the transforms of AffineTransform.h. translated, scaled
 * and rotated each place the new step before the existing transform through concat.
 */
#include "platform/core/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace core {

AffineTransform AffineTransform::makeRotation(double radians)
{
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    return {c, s, -s, c, 0, 0};
}

AffineTransform concat(const AffineTransform &t1, const AffineTransform &t2)
{
    // Row-vector product of first and second: first's translation is carried through second's
    // linear part, then second's translation is added.
    return {t1.a * t2.a + t1.b * t2.c,
            t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,
            t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx,
            t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

AffineTransform AffineTransform::translated(double dx, double dy) const
{
    return concat(makeTranslation(dx, dy), *this);
}

AffineTransform AffineTransform::scaled(double sx, double sy) const
{
    return concat(makeScale(sx, sy), *this);
}

AffineTransform AffineTransform::rotated(double radians) const
{
    return concat(makeRotation(radians), *this);
}

AffineTransform AffineTransform::inverted() const
{
    const double det = a * d - b * c;
    if (det == 0)
        return *this;
    // The linear part is the adjugate over the determinant; the translation is minus the old
    // translation taken through that inverse.
    return {d / det, -b / det, -c / det, a / det,
            (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Point AffineTransform::apply(Point p) const
{
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Size AffineTransform::apply(Size s) const
{
    return {a * s.width + c * s.height, b * s.width + d * s.height};
}

Rect AffineTransform::apply(const Rect &r) const
{
    // Standardizing first gives the true corners for negative sides; the bounding box of all four
    // then grows under a turn, so a 2 x 1 rectangle turned a quarter bounds to 1 x 2.
    const Rect s = r.standardized();
    const Point corners[4] = {apply(Point{s.minX(), s.minY()}), apply(Point{s.maxX(), s.minY()}),
                              apply(Point{s.minX(), s.maxY()}), apply(Point{s.maxX(), s.maxY()})};
    double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Point &p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace core
