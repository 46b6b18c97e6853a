#pragma once

#include "editor/VideoToolBase.h"

#include <cstdint>
#include <memory>

// The colour tool that the main screen's item bar opens for an item tag (MainItemTag): keep
// colour, recolour, tone curves, HSB, RGB, vignette, contrast, temperature, gradient map. Null
// for any other tag.
std::unique_ptr<VideoToolBase> createColorTool(int64_t tag, ToolEditor *editor);
