#pragma once

#include "tools/SliderColorTool.h"

// Red, green and blue gains of the picture: "Red", "Green", "Blue", one slider page each, values
// rounded to hundredths. Main thread only.
class VideoRGBTool : public SliderColorTool {
    Q_OBJECT
public:
    explicit VideoRGBTool(ToolEditor *editor = nullptr);

    void changeSlide_tag(float value, int tag) override;
};
