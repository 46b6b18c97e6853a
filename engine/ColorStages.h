#pragma once

#include "engine/ColorParam.h"
#include "platform/gpu/filters/ContrastFilter.h"
#include "platform/gpu/filters/HueSaturationBrightnessFilter.h"
#include "platform/gpu/filters/RgbFilter.h"
#include "platform/gpu/filters/ToneCurveFilter.h"
#include "platform/gpu/filters/VignetteFilter.h"
#include "platform/gpu/filters/WhiteBalanceFilter.h"

// The settings each standard stage takes from a colour record, shared by the still chain and
// the frame filters so both apply the same constants.

// Brightness factor bri + 1, hue rotation hue x 180 degrees, saturation factor sat + 1,
// composed onto the filter's matrix in this order.
void setHsbStage(gpu::HueSaturationBrightnessFilter &filter, const ColorParam &p);

// Gain 1 + v for v <= 0, else 1 + 8 v.
float rgbGain(float v);
void setRgbStage(gpu::RgbFilter &filter, const ColorParam &p);

// Contrast 1 + con for con <= 0, else 1 + 3 con.
void setContrastStage(gpu::ContrastFilter &filter, const ColorParam &p);

// 5000 + 1000 temp kelvin for temp <= 0, else 5000 + 2000 temp; tint 200 x tint.
void setWhiteBalanceStage(gpu::WhiteBalanceFilter &filter, const ColorParam &p);

// Start, end and colour from the record when the vignette is on; otherwise start and end 2,
// beyond every pixel, with the colour left as it is.
void setVignetteStage(gpu::VignetteFilter &filter, const ColorParam &p);

// The record's four curves when they are on; otherwise identity curves.
void setToneStage(gpu::ToneCurveFilter &filter, const ColorParam &p);
