#pragma once

#include <QColor>

namespace ui {

// The flat palette's colours the screens use, given in hue (degrees), saturation and
// brightness as the palette defines them.
namespace palette {

QColor skyBlue(); // 204, 0.76, 0.86
QColor pink(); // 324, 0.49, 0.96
QColor darkGreen(); // 145, 0.78, 0.68
QColor darkRed(); // 6, 0.78, 0.75

// A grey of the given white level (0 black to 1 white), opaque.
QColor grey(double white);

// The backing of white icons and text drawn over a picture: black at 0.6 opacity, so white on
// it keeps a contrast above 5:1 even over a white picture.
QColor overPicture();

} // namespace palette
} // namespace ui
