#pragma once

#include "platform/ui/Button.h"

#include <QColor>
#include <QRectF>

// The camera screen's record button: a white ring around a red disc. Pressed, the disc fades
// out; selected (while recording), it shrinks into a rounded square, the stop look. Main thread.
class KSHCaptureButton : public ui::Button {
    Q_OBJECT
public:
    // The disc's looks as set; what is drawn follows them through short animations.
    struct CircleLayer {
        QRectF bounds;
        QPointF position; // its middle, in the button's coordinates
        QColor backgroundColor = Qt::red;
        double cornerRadius = 0;
        double opacity = 1;
        double scale = 1;
    };

    explicit KSHCaptureButton(const QRect &frame, QWidget *parent = nullptr);

    const CircleLayer &circleLayer() const { return m_circleLayer; }
    // Selects the button as the base button does, then reshapes the disc.
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent *event) override;
    void highlightChanged() override;

private:
    void setupView();
    // What is drawn now, moving towards the layer's values.
    struct Presentation {
        double opacity = 1;
        double scale = 1;
        double cornerRadius = 0;
    };

    CircleLayer m_circleLayer;
    Presentation m_shown;
};
