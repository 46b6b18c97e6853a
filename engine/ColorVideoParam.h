#pragma once

#include "engine/ColorParam.h"

#include <QImage>

// Turns a colour record into what the GPU applies to pictures and frames. Main thread only.
class ColorVideoParam {
public:
    // The colour lookup table picture the record asks for (keep colours, recolour, gradient
    // map), built anew from the table pictures of the resources; a null image when the record
    // asks for none or the table cannot be made.
    static QImage createMap(const ColorParam *param);
};
