/*
 * Each setter pushes one colour record's values into one GPU filter, scaled to the filter's units;
 * the preview chain and the frame filter builder both call them, so a record looks the same in
 * both.
 */
#include "engine/ColorStages.h"

void setHsbStage(gpu::HueSaturationBrightnessFilter &filter, const ColorParam &p)
{
    // These compose onto the filter's matrix, so a reused filter must be reset first, as adjust()
    // does.
    filter.adjustBrightness(p.bri + 1);
    filter.rotateHue(p.hue * 180);
    filter.adjustSaturation(p.sat + 1);
}

float rgbGain(float v)
{
    // v = -0.5 gives 0.5, 0 gives 1, 0.5 gives 5, so -1 to 1 spans 0 to 9.
    const double gain = v <= 0 ? v + 1.0 : 8.0 * v + 1.0;
    return float(gain);
}

void setRgbStage(gpu::RgbFilter &filter, const ColorParam &p)
{
    filter.setRed(rgbGain(p.rm));
    filter.setGreen(rgbGain(p.gm));
    filter.setBlue(rgbGain(p.bm));
}

void setContrastStage(gpu::ContrastFilter &filter, const ColorParam &p)
{
    // con = -1 gives 0, 0 gives 1, 0.5 gives 2.5.
    filter.setContrast(p.con <= 0 ? p.con + 1 : 3 * p.con + 1);
}

void setWhiteBalanceStage(gpu::WhiteBalanceFilter &filter, const ColorParam &p)
{
    // temp = -1 gives 4000, 0 gives 5000, 1 gives 7000; tint 0.5 gives 100.
    filter.setTemperature(p.temp <= 0 ? p.temp * 1000 + 5000 : p.temp * 2000 + 5000);
    filter.setTint(p.tint * 200);
}

void setVignetteStage(gpu::VignetteFilter &filter, const ColorParam &p)
{
    // Radius 2 lies beyond every normalised pixel distance, so the stage passes pictures through
    // unchanged.
    if (!p.bvig) {
        filter.setStart(2);
        filter.setEnd(2);
        return;
    }
    filter.setStart(p.start);
    filter.setEnd(p.end);
    filter.setColor(p.vigcolor.r, p.vigcolor.g, p.vigcolor.b);
}

namespace {

gpu::ToneCurveFilter::Points curvePoints(const float *xy)
{
    return {{xy[0], xy[1]}, {xy[2], xy[3]}, {xy[4], xy[5]}};
}

} // namespace

void setToneStage(gpu::ToneCurveFilter &filter, const ColorParam &p)
{
    // Three points on the diagonal map every level to itself.
    static const float kIdentity[6] = {0, 0, 0.5f, 0.5f, 1, 1};
    filter.setCompositePoints(curvePoints(p.blevel ? p.ball : kIdentity));
    filter.setRedPoints(curvePoints(p.blevel ? p.bred : kIdentity));
    filter.setGreenPoints(curvePoints(p.blevel ? p.bgreen : kIdentity));
    filter.setBluePoints(curvePoints(p.blevel ? p.bblue : kIdentity));
}
