/*
 * Implements the rectangle queries of Geometry.h, which accept negative widths and heights by
 * taking the min and max of both edges, and the aspect fit that narrows its fitted sides to single
 * precision.
 */
#include "platform/core/Geometry.h"

#include <algorithm>

namespace core {

namespace {

// Rounds to single precision. Kept out of line: GCC 12's vectorizer at -O2 drops two such
// round trips written side by side, and the sides would keep their double values.
[[gnu::noinline]] double toSingle(double v)
{
    // The cast to float is what rounds; handing it back as a double keeps the float's exact value.
    return static_cast<float>(v);
}

} // namespace

double Rect::minX() const
{
    return std::min(origin.x, origin.x + size.width);
}
double Rect::minY() const
{
    return std::min(origin.y, origin.y + size.height);
}
double Rect::maxX() const
{
    return std::max(origin.x, origin.x + size.width);
}
double Rect::maxY() const
{
    return std::max(origin.y, origin.y + size.height);
}

bool Rect::contains(Point p) const
{
    // Half-open: a point on the max edge lies outside.
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

Rect Rect::standardized() const
{
    return Rect(minX(), minY(), maxX() - minX(), maxY() - minY());
}

Rect Rect::insetBy(double dx, double dy) const
{
    Rect r = standardized();
    return Rect(r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy);
}

Rect Rect::intersection(const Rect &other) const
{
    const double x0 = std::max(minX(), other.minX());
    const double y0 = std::max(minY(), other.minY());
    const double x1 = std::min(maxX(), other.maxX());
    const double y1 = std::min(maxY(), other.maxY());
    // Rectangles that only touch meet in a zero-size rectangle on the shared edge; only a gap
    // gives the default rectangle at the origin.
    if (x1 < x0 || y1 < y0)
        return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect aspectFitRect(Rect box, Size size)
{
    if (box.width() == 0 || box.height() == 0)
        box = Rect(0, 0, 1, 1);
    if (size.width == 0 || size.height == 0)
        size = Size{1, 1};
    double width;
    double height;
    // Comparing aspect ratios picks the limiting side: a 200 x 100 box and a 100 x 100 size take
    // the else branch, giving 100 x 100 at x 50.
    if (box.width() / box.height() <= size.width / size.height) {
        width = toSingle(box.width());
        height = toSingle(size.height * box.width() / size.width);
    } else {
        height = toSingle(box.height());
        width = toSingle(size.width * box.height() / size.height);
    }
    return Rect(
        box.x() + (box.width() - width) / 2, box.y() + (box.height() - height) / 2, width, height);
}

Size atLeastTwoByTwo(Size size)
{
    return Size{std::max(2.0, size.width), std::max(2.0, size.height)};
}

} // namespace core
