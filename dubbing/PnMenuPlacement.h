#pragma once

#include "platform/core/Geometry.h"

#include <cstdint>

// Which way a pop-over's arrow points: towards the rectangle it was opened from.
enum class PnArrowDirection : int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

// Where a pop-over goes: its frame in the host, where its content holder sits inside that
// frame, and the arrow's direction and tip offset along the frame's edge (from its left or
// top end).
struct PnMenuPlacement {
    PnArrowDirection direction = PnArrowDirection::None;
    double arrowPosition = 0;
    core::Point holderOrigin;
    core::Rect frame;
};

// Places a content holder of `holder` size next to `rect` of a host of `host` size: below,
// above, right of or left of it, in that order, wherever it fits with its arrow, kept 15
// points from the host's edges along the side; centred without an arrow where none fits.
PnMenuPlacement placePnMenu(core::Size holder, core::Size host, const core::Rect &rect);
