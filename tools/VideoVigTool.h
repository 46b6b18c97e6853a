#pragma once

#include "tools/ColorButton.h"
#include "tools/JWColorPickerViewControllerDelegate.h"
#include "tools/SliderColorTool.h"

#include <QPointer>

// A vignette of a chosen colour between a start and an end radius: pages "Start" and "End"
// (sliders from 0 to 1 that push each other so that start stays below end) and "Color" (a
// button that opens the colour picker). Opening it turns the vignette on. Main thread only.
class VideoVigTool : public SliderColorTool, public JWColorPickerViewControllerDelegate {
    Q_OBJECT
public:
    explicit VideoVigTool(ToolEditor *editor = nullptr);

    void changeSlide_tag(float value, int tag) override;
    // The colour button's action: the picker for the vignette colour.
    void oncolor1();
    void setSelectedColor(const QColor &color) override;
    void cancelColor() override { }

    QPointer<ColorButton> btn1;
    QColor color1;

protected:
    void applyDefaults(ColorParam &copy) const override;
    QWidget *makePage(int index, const QRect &frame, const ColorParam &copy) override;
};
