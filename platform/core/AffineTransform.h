#pragma once

#include "platform/core/Geometry.h"

namespace core {

// A 2-D affine transform with Core Graphics' meaning:
// (x, y) -> (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform makeTranslation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
    static AffineTransform makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive angles turn from the x axis towards the y axis (clockwise with y pointing down).
    static AffineTransform makeRotation(double radians);

    bool isIdentity() const { return *this == AffineTransform(); }
    // Each of these acts first and then `*this`, as Core Graphics' translate, scale and rotate do.
    AffineTransform translated(double dx, double dy) const;
    AffineTransform scaled(double sx, double sy) const;
    AffineTransform rotated(double radians) const;
    // The inverse; a singular transform comes back unchanged.
    AffineTransform inverted() const;

    Point apply(Point p) const;
    // Sizes are vectors: the translation does not act on them.
    Size apply(Size s) const;
    // The smallest upright rectangle holding the four transformed corners.
    Rect apply(const Rect &r) const;

    bool operator==(const AffineTransform &) const = default;
};

// The transform that applies `first` and then `second`.
AffineTransform concat(const AffineTransform &first, const AffineTransform &second);

} // namespace core
