#pragma once

#include <QImage>

// One thumbnail on its way from a background job to the main queue: the picture (null when
// the frame could not be made) and its place on the strip in thumbnail steps, which the main
// queue rounds to a slot.
class Obimg {
public:
    QImage im;
    float f = 0;
};
