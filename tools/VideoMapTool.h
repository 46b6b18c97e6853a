#pragma once

#include "tools/ColorButton.h"
#include "tools/ColorToolFrame.h"
#include "tools/JWColorPickerViewControllerDelegate.h"

#include <QPointer>

// Maps the picture's grey levels onto a gradient between two chosen colours: the first for
// white, the second for black, each on a button that opens the colour picker. Opening it turns
// the map on. Main thread only.
class VideoMapTool : public ColorToolFrame, public JWColorPickerViewControllerDelegate {
    Q_OBJECT
public:
    using ColorToolFrame::ColorToolFrame;

    QString toolname() const override;
    void setup() override;
    // A colour button's action: the picker for that button's colour.
    void oncolor1(ColorButton *button);
    void setSelectedColor(const QColor &color) override;
    void cancelColor() override { }

    QColor color1;
    QColor color2;
    int nowbtn = 0;
    QPointer<ColorButton> btn1;
    QPointer<ColorButton> btn2;

protected:
    void applyDefaults(ColorParam &copy) const override;

private:
    ColorButton *makeButton(const QRect &frame, const QColor &color, int tag);
};
