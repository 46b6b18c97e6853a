#pragma once

#include "platform/core/Geometry.h"

// Where the video picture goes so that it covers `window` (a frame's or scene's see-through
// area, in picture pixels) keeping the aspect of `video`: scaled to fill the window on one axis
// and overflow it on the other, centred, then grown by one pixel on every side so no seam of
// the window shows. The frame drawn above hides the overflow. A window or video with a zero
// side counts that side as 1, so nothing divides by zero. Any thread.
core::Rect coverWindowRect(const core::Rect &window, core::Size video);
