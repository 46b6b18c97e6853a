#pragma once

#include "tools/SliderColorTool.h"

// Colour temperature and tint of the picture: "Temperature", "Tint", one slider page each, values
// rounded to hundredths. Main thread only.
class VideoTempTool : public SliderColorTool {
    Q_OBJECT
public:
    explicit VideoTempTool(ToolEditor *editor = nullptr);

    void changeSlide_tag(float value, int tag) override;
};
