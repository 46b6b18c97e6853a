#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QWidget>

// One draggable point of the tone curve: a dot a third of the view's size at its centre. It
// lies over the curve view's frame in the curve view's superview and keeps its position in the
// unit square (y upwards). Reports the finger's drag to the curve view. Main thread only.
class ZTControlPoint : public QWidget {
    Q_OBJECT
public:
    enum class PanState { Began, Changed, Ended };

    explicit ZTControlPoint(QWidget *parent = nullptr);

    QPointF controlPoint() const { return m_controlPoint; }
    // Moves the view's centre to the point inside `layoutFrame`.
    void setControlPoint(QPointF point);
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor &color);
    // The unit square's frame in the superview: the curve view's frame.
    QRect layoutFrame;

signals:
    // A drag of this point: where it began and how far it moved, in the superview's points.
    void panned(ZTControlPoint::PanState state, QPointF start, QPointF translation);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointF m_controlPoint{-1, -1};
    QColor m_bgColor;
    QPointF m_pressAt;
    bool m_dragging = false;
};
