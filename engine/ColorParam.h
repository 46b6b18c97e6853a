#pragma once

#include <type_traits>

// The colour record: every colour edit of a video in one plain block of 32-bit fields, copied
// whole by value between the main screen, the colour tools and the colour commands. The
// all-zero record changes nothing.

// A colour, each channel 0 to 1.
struct colorbase {
    float r = 0;
    float g = 0;
    float b = 0;
    bool operator==(const colorbase &) const = default;
};

// A picked colour to keep. Only `benable` == 1 switches the slot on (0 never picked, 2 off).
struct colorcc {
    colorbase cc;
    float range = 0; // hue tolerance 0 to 1; entries within range / 3 of the hue match
    int benable = 0;
    bool operator==(const colorcc &) const = default;
};

// A picked colour to recolour, with its hue, saturation and brightness shifts.
struct recolorcc {
    colorbase cc;
    float range = 0;
    int benable = 0;
    float th = 0; // hue rotation, times 180 degrees
    float ts = 0; // saturation factor ts + 1
    float tb = 0; // brightness factor tb + 1
    bool operator==(const recolorcc &) const = default;
};

struct ColorParam {
    int bcolor = 0; // 1 keep c1..c3 and turn the rest grey, 2 recolour rc1..rc3, else neither
    colorcc c1;
    colorcc c2;
    colorcc c3;
    recolorcc rc1;
    recolorcc rc2;
    recolorcc rc3;
    float hue = 0;
    float sat = 0;
    float bri = 0;
    float rm = 0;
    float gm = 0;
    float bm = 0;
    float con = 0;
    float temp = 0;
    float tint = 0;
    float start = 0; // vignette radii from the picture centre, normalised
    float end = 0;
    colorbase vigcolor;
    int bvig = 0;
    int bmap = 0; // gradient map: map1 for grey level 1, map2 for grey level 0
    colorbase map1;
    colorbase map2;
    int blevel = 0; // tone curves: three points x0, y0, x1, y1, x2, y2 each
    float ball[6] = {};
    float bred[6] = {};
    float bgreen[6] = {};
    float bblue[6] = {};
    bool operator==(const ColorParam &) const = default;
};

// The record is exchanged as a fixed block, so its layout must not drift.
static_assert(std::is_standard_layout_v<ColorParam> && std::is_trivially_copyable_v<ColorParam>);
static_assert(sizeof(colorbase) == 12 && sizeof(colorcc) == 20 && sizeof(recolorcc) == 32);
static_assert(sizeof(ColorParam) == 348);
