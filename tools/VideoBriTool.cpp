#include "tools/VideoBriTool.h"

#include "tools/SliderValue.h"

VideoBriTool::VideoBriTool(ToolEditor *editor)
    : SliderColorTool(editor, QStringLiteral("HSB"),
        {QStringLiteral("Brightness"), QStringLiteral("Saturation"), QStringLiteral("Hue")},
        {&ColorParam::bri, &ColorParam::sat, &ColorParam::hue})
{
}

void VideoBriTool::changeSlide_tag(float value, int tag)
{
    // Pages report while they are being filled, before there is a record to change.
    if (!param)
        return;
    const float v = roundHundredths(value);
    switch (tag) {
    case 0:
        param->adjustBrightness(v);
        break;
    case 1:
        param->adjustSaturation(v);
        break;
    default:
        param->adjustHue(v);
        break;
    }
}

#include "moc_VideoBriTool.cpp"
