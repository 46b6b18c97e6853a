#pragma once

#include "engine/ColorParam.h"
#include "platform/core/AffineTransform.h"
#include "platform/core/Geometry.h"

#include <QImage>
#include <QString>

// One applied edit. A command holds exactly one kind (`cmdtype`) and the fields of that kind;
// every other field stays zero, null or empty. Held by std::shared_ptr; main thread only.
class EditCmd {
public:
    // Kinds, one bit each so that look-ups can ask for several at once.
    static constexpr int kCrop = 1;
    static constexpr int kTransform = 2;
    static constexpr int kLogo = 4;
    static constexpr int kCanvas = 16;
    static constexpr int kTrim = 32;
    static constexpr int kColor = 64;

    int cmdtype = 0;
    core::AffineTransform trans{0, 0, 0, 0, 0, 0};
    core::Size beforeds; // picture size before a crop or transform
    float angle = 0; // straightening angle in radians
    int rst = 0; // quarter turns, 0 to 3
    int hst = 0; // non-zero: mirror left-right
    int vst = 0; // non-zero: mirror top-bottom
    core::Rect croprc; // crop rectangle, or the result rectangle of a transform
    QImage watermark; // overlay picture (logo, or canvas with a transparent window)
    core::Rect waterrect; // the canvas window the video shows in; a zero side means all of it
    int watermode = 0;
    int imageind = 0;
    int ratioind = 0;
    int styleind = 0;
    int shapeind = 0;
    int subtype = 0; // canvas: 0 square, 1 shape, 2 frame, 3 video in photo
    QString tmpimg; // picture file behind an overlay or background
    ColorParam cp;
    float starttm = 0; // trimmed range in seconds
    float endtm = 0;
    int mode = 0; // trim: 0 keep the range, 1 cut it out

    // The canvas size for a picture of `size`: the canvas picture's size for a canvas command.
    core::Size updateSize(core::Size size) const;
    // Where a picture of `size` goes on the canvas: for a canvas command it covers the window,
    // keeping its aspect, centred on an even origin and grown by 2 on each axis.
    core::Rect updateRect(core::Size size) const;
};
