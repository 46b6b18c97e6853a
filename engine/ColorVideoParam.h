#pragma once

#include "engine/ColorParam.h"
#include "engine/LookupImageFilter.h"
#include "platform/gpu/ImageView.h"
#include "platform/gpu/StillPicture.h"
#include "platform/gpu/filters/ContrastFilter.h"
#include "platform/gpu/filters/HueSaturationBrightnessFilter.h"
#include "platform/gpu/filters/RgbFilter.h"
#include "platform/gpu/filters/ToneCurveFilter.h"
#include "platform/gpu/filters/VignetteFilter.h"
#include "platform/gpu/filters/WhiteBalanceFilter.h"

#include <QImage>
#include <QPointer>

#include <memory>
#include <vector>

// Unconnected filters for video frames, in the order they are to be chained.
using FilterList = std::vector<std::shared_ptr<gpu::Filter>>;

// Turns a colour record into what the GPU applies to pictures and frames: a live chain over one
// still picture shown in a GPU image view (an open colour tool's preview), and lists of frame
// filters. Stage order in both: lookup table, hue/saturation/brightness, tone curve, RGB gains,
// contrast, white balance, vignette. Main thread only.
class ColorVideoParam {
public:
    QImage input; // the still picture to preview
    QPointer<gpu::ImageView> outview; // where the result is shown
    ColorParam param{}; // the working record

    std::shared_ptr<gpu::HueSaturationBrightnessFilter> hsb;
    std::shared_ptr<gpu::RgbFilter> rgb;
    std::shared_ptr<gpu::ContrastFilter> con;
    std::shared_ptr<gpu::WhiteBalanceFilter> whi;
    std::shared_ptr<gpu::VignetteFilter> wig;
    std::shared_ptr<LookupImageFilter> map; // only when the record asks for a lookup table
    std::shared_ptr<gpu::ToneCurveFilter> tone;
    std::shared_ptr<gpu::StillPicture> source;

    // Builds the still chain anew (every stage, neutral where the record changes nothing) and
    // renders it.
    void create();
    // Sets every stage of the existing chain from `param` and renders synchronously.
    void adjust();
    // Renders again without changing anything.
    void update();

    // Each stores its value into `param`, then rebuilds (create) or re-renders (adjust).
    void adjustBrightness(float v);
    void adjustSaturation(float v);
    void adjustHue(float v);
    void adjustRed(float v);
    void adjustGreen(float v);
    void adjustBlue(float v);
    void adjustCon(float v);
    void adjustTemp(float v);
    void adjustTint(float v);
    void adjustVigStart(float v);
    void adjustVigEnd(float v);
    void adjustVigColor(colorbase c);
    // Six floats into `ball` (tool 1), `bred` (2), `bgreen` (3) or `bblue` (4); any other
    // tool stores nothing.
    void adjustCurve_tool(const float *points, int tool);
    void adjustColor1(colorcc c);
    void adjustColor2(colorcc c);
    void adjustColor3(colorcc c);
    void adjustReColor1(recolorcc c);
    void adjustReColor2(recolorcc c);
    void adjustReColor3(recolorcc c);
    void adjustMap1(colorbase c);
    void adjustMap2(colorbase c);

    // New frame filters for the record: only the stages that change something; empty for a
    // null record.
    static FilterList createArrayWithParam(const ColorParam *param);

    // The colour lookup table picture the record asks for (keep colours, recolour, gradient
    // map), built anew from the table pictures of the resources; a null image when the record
    // asks for none or the table cannot be made.
    static QImage createMap(const ColorParam *param);
};
