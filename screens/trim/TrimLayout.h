#pragma once

#include "platform/core/Geometry.h"

// Where the trim screen puts its views, in points of the screen's own view, for a screen
// `screenWidth` wide of device type `devType` (2 pad, 1 phone at most 500 points high, 0 other
// phones) and resolution class `resolution` (2: a phone of 481 to 960 pixels high).
struct TrimLayout {
    static TrimLayout forScreen(double screenWidth, int devType, unsigned resolution);
    // The layout of the device the program runs on.
    static TrimLayout current();

    double filmstripTop = 0; // Y
    core::Rect vview, sc, rub, btnl, btnr, textk, textl, textc, textr, imagel, imager, imagec;
    // The replay control, in the player's top left corner.
    core::Rect playButton;
    // The keep/cut switch in the navigation bar.
    core::Size seg;
};
