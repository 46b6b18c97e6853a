#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace ui {

// A shadow cast by a view onto its parent: a blurred copy of the view's rectangle, shifted by
// an offset, drawn just below the view and following it as it moves, resizes, hides or fades.
// It belongs to the view and goes with it. Main thread only.
class DropShadow : public QWidget {
    Q_OBJECT
public:
    DropShadow(QWidget *caster, QPointF offset, double radius, double opacity);

    QWidget *caster() const { return m_caster; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QPointer<QWidget> m_caster;
    QPointF m_offset;
    double m_radius;
    double m_opacity;
    double m_lastAlpha = -1;
};

} // namespace ui
