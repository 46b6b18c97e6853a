/*
 * Turns control points into 256-byte curves with a natural cubic spline and folds the composite
 * curve and the three channel curves into one RGB table. Each setter replaces a point list under
 * the settings mutex, rebuilds the whole table at once and marks it changed. setUniforms() builds
 * a 256 x 1 texture only when the table is marked or no texture exists yet. reference() looks up
 * the same table on the CPU.
 */
#include "platform/gpu/filters/ToneCurveFilter.h"

#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/UniformWriter.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace gpu {

namespace {

// Second derivatives of the natural cubic spline through `p` (sorted by x, distinct x).
std::vector<double> secondDerivatives(const ToneCurveFilter::Points &p)
{
    const size_t n = p.size();
    std::vector<double> y2(n, 0.0);
    std::vector<double> u(n, 0.0);
    // Forward sweep of the tridiagonal solve. y2[0] and u[0] stay 0, which is the natural end
    // condition of zero curvature at the first point.
    for (size_t i = 1; i + 1 < n; ++i) {
        const double sig = (p[i].x() - p[i - 1].x()) / (p[i + 1].x() - p[i - 1].x());
        const double q = sig * y2[i - 1] + 2.0;
        y2[i] = (sig - 1.0) / q;
        const double slopes = (p[i + 1].y() - p[i].y()) / (p[i + 1].x() - p[i].x())
            - (p[i].y() - p[i - 1].y()) / (p[i].x() - p[i - 1].x());
        u[i] = (6.0 * slopes / (p[i + 1].x() - p[i - 1].x()) - sig * u[i - 1]) / q;
    }
    // Zero curvature at the last point as well; back substitution then fills y2 from the end.
    y2[n - 1] = 0.0;
    // k runs from n − 2 down to 0; testing before the decrement stops the loop without wrapping
    // the unsigned index.
    for (size_t k = n - 1; k-- > 0;)
        y2[k] = y2[k] * y2[k + 1] + u[k];
    return y2;
}

double splineAt(const ToneCurveFilter::Points &p, const std::vector<double> &y2, double x)
{
    if (x <= p.front().x())
        return p.front().y();
    if (x >= p.back().x())
        return p.back().y();
    // The checks above guarantee p[0].x < x < p.back().x, so this scan stops at an index of at
    // least 1 and within the vector.
    size_t high = 1;
    while (p[high].x() < x)
        ++high;
    const size_t low = high - 1;
    const double h = p[high].x() - p[low].x();
    const double a = (p[high].x() - x) / h;
    const double b = (x - p[low].x()) / h;
    // Linear interpolation plus a cubic correction. At x = p[low].x, a = 1 and b = 0, so the
    // result is exactly p[low].y.
    return a * p[low].y() + b * p[high].y()
        + ((a * a * a - a) * y2[low] + (b * b * b - b) * y2[high]) * h * h / 6.0;
}

} // namespace

std::array<std::uint8_t, 256> ToneCurveFilter::curve(Points points)
{
    // A stable sort keeps input order among equal x, so the duplicate kept below is the last one
    // given.
    std::stable_sort(points.begin(), points.end(),
        [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    // Two points at one x would divide by zero; the later one wins.
    Points distinct;
    for (const QPointF &point : points) {
        if (!distinct.empty() && distinct.back().x() == point.x())
            distinct.back() = point;
        else
            distinct.push_back(point);
    }
    std::array<std::uint8_t, 256> values{};
    // With fewer than two distinct points there is no spline, and the loop returns the identity,
    // value i for entry i. Points (0,0) and (1,1) also give the identity, because all second
    // derivatives are zero.
    const std::vector<double> y2
        = distinct.size() >= 2 ? secondDerivatives(distinct) : std::vector<double>{};
    for (int i = 0; i < 256; ++i) {
        const double x = i / 255.0;
        const double y = distinct.size() >= 2 ? splineAt(distinct, y2, x) : x;
        // Example: y = 0.5 gives lround(127.5) = 128. A spline overshoot beyond 0..1 is clamped
        // before it is rounded.
        values[size_t(i)] = std::uint8_t(std::lround(std::clamp(y, 0.0, 1.0) * 255.0));
    }
    return values;
}

void ToneCurveFilter::setCompositePoints(Points points)
{
    setCurve(m_composite, std::move(points));
}

void ToneCurveFilter::setRedPoints(Points points)
{
    setCurve(m_red, std::move(points));
}

void ToneCurveFilter::setGreenPoints(Points points)
{
    setCurve(m_green, std::move(points));
}

void ToneCurveFilter::setBluePoints(Points points)
{
    setCurve(m_blue, std::move(points));
}

void ToneCurveFilter::setCurve(Points &curve, Points points)
{
    std::lock_guard lock(m_settingsMutex);
    curve = std::move(points);
    rebuildTable();
}

void ToneCurveFilter::rebuildTable()
{
    const auto composite = curve(m_composite);
    const std::array<std::uint8_t, 256> channels[3] = {curve(m_red), curve(m_green), curve(m_blue)};
    // Entry i goes through the composite curve first, and that byte indexes each channel curve.
    // With all curves straight, entry i is (i, i, i).
    for (size_t i = 0; i < 256; ++i)
        for (size_t c = 0; c < 3; ++c)
            m_table[i][c] = channels[c][composite[i]];
    m_tableChanged = true;
}

ToneCurveFilter::Table ToneCurveFilter::table() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_table;
}

Rgba ToneCurveFilter::reference(Rgba in, const Table &table)
{
    auto entry = [&](float v, size_t c) {
        // Example: 0.5 becomes lround(127.5) = 128 and reads table[128][c] / 255. Inputs outside
        // 0..1 use the end entries.
        return table[size_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f))][c] / 255.0f;
    };
    return {entry(in.r, 0), entry(in.g, 1), entry(in.b, 2), in.a};
}

Rgba ToneCurveFilter::reference(Rgba in, float, float) const
{
    return reference(in, table());
}

void ToneCurveFilter::setUniforms(UniformWriter &writer) const
{
    // The texture is built here, when uniforms are set, not in the setters; after that it is
    // reused until the table changes again.
    if (m_tableChanged || !m_tableTexture) {
        QImage image(256, 1, QImage::Format_RGBA8888);
        for (int i = 0; i < 256; ++i) {
            const auto &entry = m_table[size_t(i)];
            // Alpha is fixed at 255. Table columns 0, 1 and 2 become red, green and blue.
            image.setPixel(i, 0, qRgba(entry[0], entry[1], entry[2], 255));
        }
        m_tableTexture = Framebuffer::fromImage(image);
        m_tableChanged = false;
    }
    writer.setTexture("curveTable", m_tableTexture.get(), false);
}

bool ToneCurveFilter::neutral() const
{
    // Compares with the identity table entry by entry. The comparison is exact because both sides
    // are whole numbers from 0 to 255.
    for (size_t i = 0; i < 256; ++i)
        for (size_t c = 0; c < 3; ++c)
            if (m_table[i][c] != i)
                return false;
    return true;
}

} // namespace gpu
