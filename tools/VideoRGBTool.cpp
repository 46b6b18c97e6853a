#include "tools/VideoRGBTool.h"

#include "tools/SliderValue.h"

VideoRGBTool::VideoRGBTool(ToolEditor *editor)
    : SliderColorTool(editor, QStringLiteral("RGB"),
        {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")},
        {&ColorParam::rm, &ColorParam::gm, &ColorParam::bm})
{
}

void VideoRGBTool::changeSlide_tag(float value, int tag)
{
    // Pages report while they are being filled, before there is a record to change.
    if (!param)
        return;
    const float v = roundHundredths(value);
    switch (tag) {
    case 0:
        param->adjustRed(v);
        break;
    case 1:
        param->adjustGreen(v);
        break;
    default:
        param->adjustBlue(v);
        break;
    }
}

#include "moc_VideoRGBTool.cpp"
