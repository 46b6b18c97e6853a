#pragma once

#include "tools/DelegatePointer.h"
#include "tools/ZTControlPoint.h"
#include "tools/ZTToneCurveGridDelegate.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

// A tone curve through three draggable points, drawn as a spline over a 4 x 4 grid. The points
// are views of the curve view's superview laid over its frame; each keeps at least 0.05 from
// its neighbours in x, and y stays within 0 to 1. Main thread only.
class CurveView : public QWidget {
    Q_OBJECT
public:
    CurveView(QWidget *superview, const QRect &frame);
    ~CurveView() override;

    // Puts the points on the straight curve and reports it.
    void resetPoints();
    // Removes the points from the superview.
    void cleanControl();
    void doPoint0(QPointF point);
    void doPoint1(QPointF point);
    void doPoint2(QPointF point);
    QPointF point0() const;
    QPointF point1() const;
    QPointF point2() const;
    // Moves point `index` to `point`, given in the unit square with y downwards, within its
    // neighbours' limits.
    void setControlPoint_atIndex(QPointF point, int index);
    // A point of the unit square (y upwards) in this view's coordinates.
    QPointF convertControlPointToViewPoint(QPointF point) const;
    void panControlPoint(
        ZTControlPoint *point, ZTControlPoint::PanState state, QPointF start, QPointF translation);
    void setPointColor(const QColor &color);
    void setUserInteractionEnabled(bool enabled);

    QList<QPointer<ZTControlPoint>> controlPoints() const { return m_points; }
    ZTToneCurveGridDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(ZTToneCurveGridDelegate *delegate) { m_delegate = delegate; }

    QColor gridColor = Qt::transparent;
    QColor lineColor = Qt::white;
    bool continuous = false;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void placePoint(int index, QPointF point);
    QPointF pointAt(int index) const;
    void reportChange();

    QList<QPointer<ZTControlPoint>> m_points;
    DelegatePointer<ZTToneCurveGridDelegate> m_delegate;
};
