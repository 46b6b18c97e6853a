/*
 * Computes the second derivatives of x and y separately at construction, then evaluates the cubic
 * piece between neighbouring points on demand. sample maps t to a fractional point index and
 * evaluates both coordinates there. The curve therefore passes through control point i at t = i /
 * (n - 1).
 */
#include "tools/SplineInterpolator.h"

#include <algorithm>
#include <cmath>

SplineInterpolator::SplineInterpolator(std::vector<core::Point> points)
{
    for (const core::Point &p : points) {
        m_x.push_back(p.x);
        m_y.push_back(p.y);
    }
    m_x2 = secondDerivatives(m_x);
    m_y2 = secondDerivatives(m_y);
}

std::vector<double> SplineInterpolator::secondDerivatives(const std::vector<double> &values)
{
    const size_t n = values.size();
    std::vector<double> second(n, 0.0);
    // With fewer than three points, every second derivative stays zero and the curve is straight
    // between the points.
    if (n < 3)
        return second;
    // Interior equations m[i-1] + 4 m[i] + m[i+1] = 6 (v[i-1] - 2 v[i] + v[i+1]) with the ends
    // at zero, solved by forward elimination and back substitution of the tridiagonal system.
    std::vector<double> diagonal(n, 4.0);
    std::vector<double> rhs(n, 0.0);
    for (size_t i = 1; i + 1 < n; ++i)
        rhs[i] = 6 * (values[i - 1] - 2 * values[i] + values[i + 1]);
    // Row 1 has no entry to its left, so elimination starts at row 2. Each diagonal drops by the
    // reciprocal of the one before; with 4 points, diagonal[2] = 4 - 1/4 = 3.75.
    for (size_t i = 2; i + 1 < n; ++i) {
        const double factor = 1 / diagonal[i - 1];
        diagonal[i] -= factor;
        rhs[i] -= factor * rhs[i - 1];
    }
    // Back substitution runs from n - 2 down to 1, so second[n - 1] and second[0] stay 0. For
    // values 0, 1, 0: rhs[1] = 6 × (0 - 2 + 0) = -12, so second[1] = -3.
    for (size_t i = n - 2; i > 0; --i)
        second[i] = (rhs[i] - second[i + 1]) / diagonal[i];
    return second;
}

double SplineInterpolator::evaluate(
    const std::vector<double> &values, const std::vector<double> &second, double s)
{
    const size_t last = values.size() - 1;
    // The last segment is reused at s = n - 1, so i + 1 stays in range. With 3 points, s = 2 gives
    // i = 1 and u = 1, which is the last point.
    const size_t i = std::min(size_t(std::floor(s)), last - 1);
    const double u = s - double(i);
    const double a = 1 - u;
    // At u = 0 or u = 1 the cubic terms vanish, so the result is the control value itself.
    return a * values[i] + u * values[i + 1]
        + ((a * a * a - a) * second[i] + (u * u * u - u) * second[i + 1]) / 6;
}

core::Point SplineInterpolator::sample(double t) const
{
    // No points give a default point, and a single point is returned for any t.
    if (m_x.empty())
        return {};
    if (m_x.size() == 1)
        return {m_x[0], m_y[0]};
    // With 5 points, t = 0.5 gives s = 2, which is the third point.
    const double s = std::clamp(t, 0.0, 1.0) * double(m_x.size() - 1);
    return {evaluate(m_x, m_x2, s), evaluate(m_y, m_y2, s)};
}
