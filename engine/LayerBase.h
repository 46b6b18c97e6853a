#pragma once

#include "engine/EditCmd.h"
#include "platform/core/Geometry.h"

#include <QImage>
#include <memory>

// An overlay layer over the video picture: the canvas or logo command it shows and that
// command's picture. The player view draws `contents` stretched over `bounds`. Main thread.
class LayerBase {
public:
    std::shared_ptr<EditCmd> cmd;
    QImage iml;
    core::Rect bounds;
    QImage contents;

    // Bounds become (0, 0, render); a canvas or logo command's picture becomes the contents.
    // The base and canvas sizes are not used.
    void updateForSize_s2_s3(core::Size base, core::Size canvas, core::Size render);
};
