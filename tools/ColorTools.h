#pragma once

#include "tools/VideoToolBase.h"

#include <memory>

// The colour tool that the main screen's item bar opens for an item tag: 0 keep colour,
// 1 recolour, 2 tone curves, 3 HSB, 4 RGB, 5 vignette, 8 contrast, 9 temperature, 10 gradient
// map. Null for any other tag.
std::unique_ptr<VideoToolBase> createColorTool(long long tag, ToolEditor *editor);
