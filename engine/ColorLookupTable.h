#pragma once

#include "engine/ColorParam.h"

#include <QImage>

#include <functional>

// The pieces of the colour lookup table builder (ColorVideoParam::createMap) that other code
// shares. Main thread only.

// The HSV hue of a colour with channels 0 to 1: 0 red, 1/3 green, 2/3 blue; 10 for a grey.
float rgbToHue(float r, float g, float b);

// Runs the identity table picture through the hue/saturation/brightness shifts of one recolour
// slot and returns the filtered picture, or a null image when the pass fails.
using RecolorPass = std::function<QImage(const QImage &identity, const recolorcc &slot)>;

// Installs the pass the recolour tables are made with and returns the one it replaces. The
// GPU filter kit's pass (gpuRecolorPass) is installed from the start; without a pass a recolour
// table with a slot on cannot be made and there is no lookup stage.
RecolorPass setRecolorPass(RecolorPass pass);
