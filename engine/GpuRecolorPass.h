#pragma once

#include "engine/ColorParam.h"

#include <QImage>

// Runs the identity table picture through the filter kit's hue/saturation/brightness filter
// with one recolour slot's shifts: hue rotation th x 180 degrees, brightness factor tb + 1,
// saturation factor ts + 1, in this order. A null image when the pass cannot run.
QImage gpuRecolorPass(const QImage &identity, const recolorcc &slot);
