#pragma once

#include "platform/core/Geometry.h"

#include <vector>

// A parametric natural cubic spline through control points: x and y are each interpolated
// over the point index with unit spacing and zero second derivative at both ends. Draws the
// tone curve through its control points.
class SplineInterpolator {
public:
    explicit SplineInterpolator(std::vector<core::Point> points);

    // The point at t, clamped to 0 to 1, which runs from the first control point to the last.
    core::Point sample(double t) const;

private:
    // Second derivatives of one coordinate at every control point.
    static std::vector<double> secondDerivatives(const std::vector<double> &values);
    static double evaluate(
        const std::vector<double> &values, const std::vector<double> &second, double s);

    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<double> m_x2;
    std::vector<double> m_y2;
};
