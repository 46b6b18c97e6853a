#pragma once

#include <QWidget>

namespace ui {

// A view that tracks one touch at a time and reports it as the phone's controls do: touch
// down, up inside or outside, and cancel when a scroll view takes the touch over. It is
// highlighted while the touch is inside it. Main thread only.
class Control : public QWidget {
    Q_OBJECT
public:
    explicit Control(QWidget *parent = nullptr);

    bool isHighlighted() const { return m_highlighted; }
    bool isTracking() const { return m_tracking; }
    // Ends the touch now without an up event (a scroll view took it over).
    void cancelTracking();

signals:
    void touchDown();
    void touchUpInside();
    void touchUpOutside();
    void touchCancel();

protected:
    // The touch's hooks, for controls that follow the finger (sliders).
    virtual void beginTracking(const QPointF &position) { Q_UNUSED(position); }
    virtual void continueTracking(const QPointF &position) { Q_UNUSED(position); }
    virtual void endTracking(const QPointF &position) { Q_UNUSED(position); }
    virtual void highlightChanged() { update(); }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setHighlighted(bool highlighted);

    bool m_tracking = false;
    bool m_highlighted = false;
};

} // namespace ui
