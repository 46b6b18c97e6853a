/*
 * Works out crop rectangles during a drag. cropRectMake turns a handle and its translation into a
 * rectangle that keeps a ratio and a minimum size. fixCornerRect then holds a corner drag to the
 * minimum and a limit, and fixMoveRect clamps a whole-rectangle move into the limit. dimmingStrips
 * cuts the area around the frame into four strips. A ratio is height over width, and 0 leaves the
 * shape free.
 */
#include "shared/CropRectRules.h"

#include <cmath>

namespace {

// The edges of a rectangle being fixed, in single precision as the drag rule computes them.
struct Edges {
    float left;
    float top;
    float right;
    float bottom;

    core::Rect rect() const { return core::Rect(left, top, right - left, bottom - top); }
};

bool isCorner(ResizeHandle handle)
{
    return handle == ResizeHandle::TopLeft || handle == ResizeHandle::TopRight
        || handle == ResizeHandle::BottomLeft || handle == ResizeHandle::BottomRight;
}

bool movesLeftEdge(ResizeHandle handle)
{
    return handle == ResizeHandle::LeftEdge || handle == ResizeHandle::TopLeft
        || handle == ResizeHandle::BottomLeft;
}

bool movesTopEdge(ResizeHandle handle)
{
    return handle == ResizeHandle::TopEdge || handle == ResizeHandle::TopLeft
        || handle == ResizeHandle::TopRight;
}

core::Rect fromWidth(const core::Rect &r, double ratio)
{
    // The height follows the width: width 100 and ratio 0.5 give height 50.
    return core::Rect(r.x(), r.y(), r.width(), r.width() * ratio);
}

core::Rect fromHeight(const core::Rect &r, double ratio)
{
    return core::Rect(r.x(), r.y(), r.height() / ratio, r.height());
}

// With a kept ratio a corner follows the larger of the two movements.
core::Rect constrainedCorner(const core::Rect &r, core::Point t, double ratio)
{
    // With t = (10, -30) the vertical movement is larger, so the height is kept and the width
    // follows; equal movements keep the width.
    return std::fabs(t.x) < std::fabs(t.y) ? fromHeight(r, ratio) : fromWidth(r, ratio);
}

core::Rect keptRatio(ResizeHandle handle, const core::Rect &p, const core::Rect &initial,
    core::Point t, double ratio)
{
    switch (handle) {
    case ResizeHandle::TopEdge:
    case ResizeHandle::BottomEdge:
        // A top or bottom edge changes only the height, so the width is derived from it; a side
        // edge derives the height from the width.
        return fromHeight(p, ratio);
    case ResizeHandle::LeftEdge:
    case ResizeHandle::RightEdge:
        return fromWidth(p, ratio);
    default:
        break;
    }
    const core::Rect c = constrainedCorner(p, t, ratio);
    // The corner opposite the dragged one stays where it was.
    switch (handle) {
    case ResizeHandle::TopLeft:
        return core::Rect(
            initial.maxX() - c.width(), initial.maxY() - c.height(), c.width(), c.height());
    case ResizeHandle::TopRight:
        return core::Rect(initial.x(), initial.maxY() - c.height(), c.width(), c.height());
    case ResizeHandle::BottomLeft:
        return core::Rect(initial.maxX() - c.width(), initial.y(), c.width(), c.height());
    default:
        // BottomRight keeps initial's top-left corner, which c already has from p.
        return c;
    }
}

core::Rect atLeastMinimum(core::Rect r, double ratio, double minimum)
{
    // With no ratio, each side is raised on its own.
    if (ratio == 0) {
        if (r.width() < minimum)
            r.size.width = minimum;
        if (r.height() < minimum)
            r.size.height = minimum;
        return r;
    }
    // The height is tested after the width's step, so the shorter side ends at the minimum
    // for an upright ratio as for a wide one (testing the height from before the width's step
    // would leave a collapsed upright rectangle narrower than the minimum).
    if (r.width() <= minimum)
        r.size = core::Size{minimum, minimum * ratio};
    // For ratio 0.5, minimum 20 and a 10 by 5 rectangle, the width step gives 20 by 10 and this
    // step gives 40 by 20. Both tests include the minimum itself, so a side exactly at the minimum
    // is also reshaped.
    if (r.height() <= minimum)
        r.size = core::Size{minimum / ratio, minimum};
    return r;
}

} // namespace

float nearest(double v)
{
    // Rounds in single precision, matching the float arithmetic of the fixing rules.
    return std::round(float(v));
}

core::Rect cropRectMake(ResizeHandle handle, const core::Rect &initial, core::Point translation,
    double ratio, double minimum, const core::Rect &current, MinimumAnchor anchor)
{
    const core::Rect &i = initial;
    const double tx = translation.x;
    const double ty = translation.y;
    core::Rect p;
    // The edges the handle moves take the translation; the others keep initial's values. TopLeft
    // on initial (10, 10, 100, 100) dragged by (95, 0) gives (105, 10, 5, 100).
    switch (handle) {
    case ResizeHandle::TopEdge:
        p = core::Rect(i.x(), i.y() + ty, i.width(), i.height() - ty);
        break;
    case ResizeHandle::LeftEdge:
        p = core::Rect(i.x() + tx, i.y(), i.width() - tx, i.height());
        break;
    case ResizeHandle::BottomEdge:
        p = core::Rect(i.x(), i.y(), i.width(), i.height() + ty);
        break;
    case ResizeHandle::RightEdge:
        p = core::Rect(i.x(), i.y(), i.width() + tx, i.height());
        break;
    case ResizeHandle::TopLeft:
        p = core::Rect(i.x() + tx, i.y() + ty, i.width() - tx, i.height() - ty);
        break;
    case ResizeHandle::TopRight:
        p = core::Rect(i.x(), i.y() + ty, i.width() + tx, i.height() - ty);
        break;
    case ResizeHandle::BottomLeft:
        p = core::Rect(i.x() + tx, i.y(), i.width() - tx, i.height() + ty);
        break;
    case ResizeHandle::BottomRight:
        p = core::Rect(i.x(), i.y(), i.width() + tx, i.height() + ty);
        break;
    case ResizeHandle::None:
        // None leaves the rectangle being dragged as it is.
        return current;
    }
    if (ratio != 0)
        p = keptRatio(handle, p, initial, translation, ratio);
    // With minimum 20, the example widens to (105, 10, 20, 100).
    p = atLeastMinimum(p, ratio, minimum);
    // OppositeEdges puts the far edges back where initial had them: x becomes 110 - 20 = 90, so
    // growth forced by the minimum extends leftward instead of past the right edge.
    if (anchor == MinimumAnchor::OppositeEdges) {
        if (movesLeftEdge(handle))
            p.origin.x = initial.maxX() - p.width();
        if (movesTopEdge(handle))
            p.origin.y = initial.maxY() - p.height();
    }
    return p;
}

core::Rect fixCornerRect(const core::Rect &proposed, ResizeHandle handle, const core::Rect &initial,
    const core::Rect &limit, double ratio, double minimum)
{
    // Edge drags pass through unchanged.
    if (!isCorner(handle))
        return proposed;
    const float r = float(ratio);
    const float m = float(minimum);
    float mw = m;
    float mh = m;
    // The ratio raises the minimum of the longer side so that the shorter side still reaches
    // minimum: minimum 20 with ratio 0.5 gives mw 40 and mh 20; ratio 2 gives mw 20 and mh 40.
    if (r > 0 && r < 1)
        mw = m / r;
    else if (r >= 1)
        mh = m * r;
    const float limitLeft = float(limit.x());
    const float limitTop = float(limit.y());
    const float limitRight = float(limit.maxX());
    const float limitBottom = float(limit.maxY());

    const bool movesLeft = movesLeftEdge(handle);
    const bool movesTop = movesTopEdge(handle);
    // The two edges at the corner opposite the dragged one come from the start of the drag.
    Edges e{movesLeft ? float(proposed.x()) : float(initial.x()),
        movesTop ? float(proposed.y()) : float(initial.y()),
        movesLeft ? float(initial.maxX()) : float(proposed.maxX()),
        movesTop ? float(initial.maxY()) : float(proposed.maxY())};

    // 1. The minimum, then 2. the limit, which wins over it.
    if (e.right - e.left < mw) {
        // Only the dragged edge moves, so the opposite corner stays fixed.
        if (movesLeft)
            e.left = e.right - mw;
        else
            e.right = e.left + mw;
    }
    if (e.bottom - e.top < mh) {
        if (movesTop)
            e.top = e.bottom - mh;
        else
            e.bottom = e.top + mh;
    }
    // Only the dragged edges are clamped; the opposite ones keep their start values.
    if (movesLeft && e.left < limitLeft)
        e.left = limitLeft;
    if (!movesLeft && e.right > limitRight)
        e.right = limitRight;
    if (movesTop && e.top < limitTop)
        e.top = limitTop;
    if (!movesTop && e.bottom > limitBottom)
        e.bottom = limitBottom;

    // 3. The height follows the width, unless that leaves the limit.
    if (r != 0) {
        bool heightLimited = false;
        if (movesTop) {
            e.top = e.bottom - (e.right - e.left) * r;
            heightLimited = e.top < limitTop;
            if (heightLimited)
                e.top = limitTop;
        } else {
            e.bottom = e.top + (e.right - e.left) * r;
            heightLimited = e.bottom > limitBottom;
            if (heightLimited)
                e.bottom = limitBottom;
        }
        // With limit (0, 0, 100, 100), BottomRight, left and top at 0, right at 90 and ratio 1.5,
        // the bottom would be 135. It is clamped to 100 and the right becomes 100 / 1.5, about
        // 66.7, so the ratio still holds.
        if (heightLimited) {
            if (movesLeft)
                e.left = e.right - (e.bottom - e.top) / r;
            else
                e.right = e.left + (e.bottom - e.top) / r;
        }
    }
    return e.rect();
}

core::Rect fixMoveRect(const core::Rect &start, core::Point translation, const core::Rect &limit)
{
    const float w = float(start.width());
    const float h = float(start.height());
    // For a limit from 0 to 100 and a 120-wide rectangle, x is first raised to 0 and then set to
    // 100 - 120 = -20.
    float x = float(start.x() + translation.x);
    if (x < float(limit.x()))
        x = float(limit.x());
    // Tested second, so a rectangle wider than the limit lines up with its right edge.
    if (x + w > float(limit.maxX()))
        x = float(limit.maxX()) - w;
    float y = float(start.y() + translation.y);
    if (y < float(limit.y()))
        y = float(limit.y());
    if (y + h > float(limit.maxY()))
        y = float(limit.maxY()) - h;
    // Only the origin changes; the width and height come from start without float conversion.
    return core::Rect(x, y, start.width(), start.height());
}

DimmingStrips dimmingStrips(const core::Rect &frame, const core::Rect &whole)
{
    // The frame is rounded to whole points first, so the strips meet its visible edges.
    const core::Rect f(std::round(frame.x()), std::round(frame.y()), std::round(frame.width()),
        std::round(frame.height()));
    const core::Rect &w = whole;
    // The left and right strips span the whole height, while the top and bottom ones span only the
    // frame's width, so the four do not overlap.
    return {
        core::Rect(w.x(), w.y(), f.x() - w.x(), w.height()),
        core::Rect(f.maxX(), w.y(), w.maxX() - f.maxX(), w.height()),
        core::Rect(f.x(), w.y(), f.width(), f.y() - w.y()),
        core::Rect(f.x(), f.maxY(), f.width(), w.maxY() - f.maxY()),
    };
}
