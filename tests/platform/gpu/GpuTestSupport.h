#pragma once

#include "platform/gpu/Output.h"
#include "platform/gpu/PixelFilter.h"
#include "platform/gpu/Rgba.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

namespace gputest {

// A small picture with every hue at several saturations and values, a grey ramp from black
// to white, and a two-way colour gradient, so a filter is checked across the whole colour cube.
QImage testPicture();

// A 512 x 512 lookup table whose entry for colour (r, g, b), in 0..255, holds entry(r, g, b).
QImage lookupTable(const std::function<QRgb(int r, int g, int b)> &entry);

gpu::Rgba pixel(const QImage &image, int x, int y);

// The stages that depend on a pixel's colour alone, each set to change the picture, in the
// editor's order: hue/saturation/brightness, tone curves, RGB gains, contrast, white balance.
std::vector<std::shared_ptr<gpu::PixelFilter>> colourStages();

using Reference = std::function<gpu::Rgba(gpu::Rgba in, float x, float y)>;

// The largest channel difference, in 1/255 steps, between `result` and `reference` applied to
// every pixel of `source` (positions at pixel centres, 0 to 1).
float maxDifference(const QImage &source, const QImage &result, const Reference &reference);

// Runs `picture` through the chain that starts with `head` (connected by the caller) and
// returns what `tail` holds afterwards.
QImage render(
    const QImage &picture, const std::shared_ptr<gpu::Input> &head, const gpu::Output &tail);

} // namespace gputest
