#pragma once

#include "platform/ui/Control.h"

#include <QColor>
#include <QImage>

namespace ui {

// A horizontal slider over an exact float range. Values set by code are clamped and change
// nothing else (no report); a user's touch moves the thumb to the finger and reports every
// change while dragging with valueChanged (or only at the end when not continuous). The touch
// itself is reported through Control's touch signals. Main thread only.
class FloatSlider : public Control {
    Q_OBJECT
public:
    explicit FloatSlider(QWidget *parent = nullptr);

    float minimumValue() const { return m_minimum; }
    float maximumValue() const { return m_maximum; }
    // The value is clamped into the new range, silently.
    void setRange(float minimum, float maximum);
    float value() const { return m_value; }
    void setValue(float value);
    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool continuous) { m_continuous = continuous; }

    void setMinimumTrackColor(const QColor &color);
    void setMaximumTrackColor(const QColor &color);
    void setThumbImage(const QImage &image);

    // The thumb's rectangle for the current value.
    QRectF thumbRect() const;
    // The value a touch at x (in the slider's coordinates) selects.
    float valueAt(double x) const;

signals:
    void valueChanged(float value);

protected:
    void beginTracking(const QPointF &position) override;
    void continueTracking(const QPointF &position) override;
    void endTracking(const QPointF &position) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void moveTo(const QPointF &position);
    QSizeF thumbSize() const;

    float m_minimum = 0;
    float m_maximum = 1;
    float m_value = 0;
    float m_reported = 0;
    bool m_continuous = true;
    QColor m_minimumTrack;
    QColor m_maximumTrack;
    QImage m_thumb;
};

} // namespace ui
