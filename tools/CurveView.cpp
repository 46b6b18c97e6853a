/*
 * Draws a tone curve through three control points and moves them by drag. The point widgets belong
 * to the superview and lie over this view's frame. A pan's translation is added to the drag start
 * in this view's coordinates and divided by the view's size, giving a unit-square point with y
 * downwards. setControlPoint_atIndex flips that point and clamps it between the neighbouring
 * points. paintEvent draws a spline through the points, and the delegate hears of resets and
 * finished drags, or of every move when continuous is set.
 */
#include "tools/CurveView.h"

#include "tools/SplineInterpolator.h"
#include "tools/ZTToneCurveGridDelegate.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr int kPointCount = 3;
constexpr int kPointViewSize = 50;
// Neighbouring points keep at least this much apart in x.
constexpr double kMinimumGap = 0.05;
constexpr int kCurveSamples = 100;

// Where a drag began, in the curve view; one drag happens at a time.
QPointF g_panStart;

} // namespace

CurveView::CurveView(QWidget *superview, const QRect &frame)
    : QWidget(superview)
{
    setGeometry(frame);
    setAttribute(Qt::WA_TranslucentBackground);
    show();
    for (int i = 0; i < kPointCount; ++i) {
        // The points are children of the superview rather than of this view, so they can reach
        // past its edges; cleanControl deletes them, because the superview would otherwise keep
        // them.
        auto *point = new ZTControlPoint(superview);
        point->resize(kPointViewSize, kPointViewSize);
        point->layoutFrame = frame;
        connect(point, &ZTControlPoint::panned, this,
            [this, point](ZTControlPoint::PanState state, QPointF start, QPointF translation) {
                panControlPoint(point, state, start, translation);
            });
        point->show();
        m_points.append(point);
    }
    resetPoints();
}

CurveView::~CurveView()
{
    cleanControl();
}

void CurveView::resetPoints()
{
    for (int i = 0; i < m_points.size(); ++i) {
        // With three points, v is 0, 0.5 and 1, which puts them on the diagonal.
        const double v = double(i) / (m_points.size() - 1);
        placePoint(i, QPointF(v, v));
    }
    update();
    reportChange();
}

void CurveView::cleanControl()
{
    // A point already destroyed shows up here as null, and deleting null does nothing.
    for (const QPointer<ZTControlPoint> &point : m_points)
        delete point.data();
    m_points.clear();
}

void CurveView::placePoint(int index, QPointF point)
{
    if (index >= 0 && index < m_points.size() && m_points[index]) {
        m_points[index]->setControlPoint(point);
        m_points[index]->raise();
    }
}

QPointF CurveView::pointAt(int index) const
{
    if (index < 0 || index >= m_points.size() || !m_points[index])
        return {};
    return m_points[index]->controlPoint();
}

void CurveView::doPoint0(QPointF point)
{
    placePoint(0, point);
}

void CurveView::doPoint1(QPointF point)
{
    placePoint(1, point);
}

void CurveView::doPoint2(QPointF point)
{
    placePoint(2, point);
}

QPointF CurveView::point0() const
{
    return pointAt(0);
}

QPointF CurveView::point1() const
{
    return pointAt(1);
}

QPointF CurveView::point2() const
{
    return pointAt(2);
}

void CurveView::setControlPoint_atIndex(QPointF point, int index)
{
    const int n = int(m_points.size());
    if (index < 0 || index >= n)
        return;
    // Worked case: with points at x 0, 0.5 and 1, moving point 1 to x 0.02 gives lo = 0.05 and hi
    // = 0.95, so x becomes 0.05.
    const double lo = index > 0 ? pointAt(index - 1).x() + kMinimumGap : 0;
    const double hi = index < n - 1 ? pointAt(index + 1).x() - kMinimumGap : 1;
    const double x = std::max(lo, std::min(point.x(), hi));
    // The input has y downwards, so y is flipped: 0.25 from the top becomes 0.75, and the result
    // is kept within 0 to 1.
    const double y = std::max(0.0, std::min(1 - point.y(), 1.0));
    placePoint(index, QPointF(x, y));
}

QPointF CurveView::convertControlPointToViewPoint(QPointF point) const
{
    // For a 200 x 100 view, (0.5, 0.75) maps to (100, 25).
    return {std::clamp(point.x(), 0.0, 1.0) * width(),
        (1 - std::clamp(point.y(), 0.0, 1.0)) * height()};
}

void CurveView::panControlPoint(
    ZTControlPoint *point, ZTControlPoint::PanState state, QPointF start, QPointF translation)
{
    if (state == ZTControlPoint::PanState::Began)
        g_panStart = mapFromParent(start);
    const int index = int(m_points.indexOf(point));
    // A view without area has no unit square to move in.
    if (index < 0 || width() <= 0 || height() <= 0)
        return;
    // Worked case: a start of (50, 20) plus a translation of (10, -10) in a 200 x 100 view gives
    // (0.3, 0.1), which is stored as y 0.9.
    setControlPoint_atIndex(QPointF((g_panStart.x() + translation.x()) / width(),
                                (g_panStart.y() + translation.y()) / height()),
        index);
    update();
    // Without continuous, the delegate hears only the end of the drag, not each move.
    if (continuous || state == ZTControlPoint::PanState::Ended)
        reportChange();
}

void CurveView::setPointColor(const QColor &color)
{
    for (const QPointer<ZTControlPoint> &point : m_points) {
        if (point)
            point->setBgColor(color);
    }
}

void CurveView::setUserInteractionEnabled(bool enabled)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    for (const QPointer<ZTControlPoint> &point : m_points) {
        if (point)
            point->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    }
}

void CurveView::reportChange()
{
    if (ZTToneCurveGridDelegate *owner = delegate())
        owner->toneCurveDidChange(this);
}

void CurveView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    painter.setPen(QPen(gridColor, 1));
    for (int k = 0; k <= 4; ++k) {
        // Each direction gets five lines, k 0 to 4, spread from 1 to w - 1 or h - 1, so the outer
        // lines stay inside the view.
        const double x = 1 + k * (w - 2) / 4;
        const double y = 1 + k * (h - 2) / 4;
        painter.drawLine(QPointF(x, 1), QPointF(x, 1 + (h - 2)));
        painter.drawLine(QPointF(1, y), QPointF(1 + (w - 2), y));
    }

    const SplineInterpolator spline(
        {{point0().x(), point0().y()}, {point1().x(), point1().y()}, {point2().x(), point2().y()}});
    // The path starts at x 0 at point 0's height and ends at x 1 at point 2's height, so it
    // crosses the whole width even when the end points have moved inwards. In between, it follows
    // the spline sampled at 100 evenly spaced parameters from 0 to 1.
    QPainterPath path(convertControlPointToViewPoint(QPointF(0, point0().y())));
    for (int i = 0; i < kCurveSamples; ++i) {
        const core::Point p = spline.sample(double(i) / (kCurveSamples - 1));
        path.lineTo(convertControlPointToViewPoint(QPointF(p.x, p.y)));
    }
    path.lineTo(convertControlPointToViewPoint(QPointF(1, point2().y())));
    painter.setPen(QPen(lineColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

#include "moc_CurveView.cpp"
