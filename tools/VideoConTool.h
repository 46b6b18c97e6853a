#pragma once

#include "tools/SliderColorTool.h"

// The picture's contrast: "Contrast", one slider page each, values rounded
// to hundredths. Main thread only.
class VideoConTool : public SliderColorTool {
    Q_OBJECT
public:
    explicit VideoConTool(ToolEditor *editor = nullptr);

    void changeSlide_tag(float value, int tag) override;
};
