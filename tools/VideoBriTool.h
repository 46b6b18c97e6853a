#pragma once

#include "tools/SliderColorTool.h"

// Brightness, saturation and hue of the picture: "Brightness", "Saturation", "Hue", one slider page
// each, values rounded to hundredths. Main thread only.
class VideoBriTool : public SliderColorTool {
    Q_OBJECT
public:
    explicit VideoBriTool(ToolEditor *editor = nullptr);

    void changeSlide_tag(float value, int tag) override;
};
