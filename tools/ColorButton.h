#pragma once

#include "platform/ui/Button.h"

// The vignette and gradient-map tools' colour button: 80 x 40 points filled with its colour,
// rounded corners of 5 points and a white border 2 points wide, glowing under the finger.
// Main thread only.
class ColorButton : public ui::Button {
    Q_OBJECT
public:
    ColorButton(const QRect &frame, const QColor &color, int tag, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
