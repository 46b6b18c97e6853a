#pragma once

#include "engine/ColorParam.h"

#include <algorithm>

// A colour record that turns every stage of the colour chains on, the lookup table included
// (keep one picked red, the rest grey), for the benchmarks.
inline ColorParam everyStageRecord()
{
    ColorParam p{};
    p.bcolor = 1;
    p.c1 = {{0.9f, 0.2f, 0.1f}, 0.3f, 1};
    p.hue = 0.1f;
    p.sat = 0.2f;
    p.bri = 0.05f;
    p.rm = 0.1f;
    p.gm = -0.1f;
    p.bm = 0.05f;
    p.con = 0.2f;
    p.temp = 0.3f;
    p.tint = 0.1f;
    p.bvig = 1;
    p.start = 0.3f;
    p.end = 0.8f;
    p.blevel = 1;
    const float curve[6] = {0, 0.05f, 0.5f, 0.55f, 1, 0.95f};
    for (float *points : {p.ball, p.bred, p.bgreen, p.bblue})
        std::copy(curve, curve + 6, points);
    return p;
}
