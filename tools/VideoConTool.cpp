#include "tools/VideoConTool.h"

#include "tools/SliderValue.h"

VideoConTool::VideoConTool(ToolEditor *editor)
    : SliderColorTool(
        editor, QStringLiteral("Contrast"), {QStringLiteral("Contrast")}, {&ColorParam::con})
{
}

void VideoConTool::changeSlide_tag(float value, int tag)
{
    // Pages report while they are being filled, before there is a record to change.
    if (!param)
        return;
    const float v = roundHundredths(value);
    // The one page reports tag 0; anything else is not this tool's.
    if (tag == 0)
        param->adjustCon(v);
}

#include "moc_VideoConTool.cpp"
