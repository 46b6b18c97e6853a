#include "tools/VideoTempTool.h"

#include "tools/SliderValue.h"

VideoTempTool::VideoTempTool(ToolEditor *editor)
    : SliderColorTool(editor, QStringLiteral("Temperature"),
        {QStringLiteral("Temperature"), QStringLiteral("Tint")},
        {&ColorParam::temp, &ColorParam::tint})
{
}

void VideoTempTool::changeSlide_tag(float value, int tag)
{
    // Pages report while they are being filled, before there is a record to change.
    if (!param)
        return;
    const float v = roundHundredths(value);
    switch (tag) {
    case 1:
        param->adjustTint(v);
        break;
    default:
        param->adjustTemp(v);
        break;
    }
}

#include "moc_VideoTempTool.cpp"
