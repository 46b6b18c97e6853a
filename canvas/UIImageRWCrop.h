#pragma once

#include "editor/UIImage.h"
#include "platform/core/Geometry.h"

// Cropping a photo, as the photo crop view does it. Any thread.

// The part of `image`'s bitmap at `rect` (in bitmap pixels, each number rounded to the nearest
// whole one, halves away from zero) that lies on the bitmap, with the image's scale and
// orientation; empty when nothing of it does.
UIImage crop(const UIImage &image, const core::Rect &rect);

// A picture size with its longer side capped at 2048 pixels, the other side following to the
// nearest pixel; a size within the cap comes back as it is.
QSize capLongSide(QSize size);

// The picture a crop of `zoomRect` (in the photo's upright points) gives: the photo turned
// upright, rotated by `angle` (radians, clockwise on screen) about its centre, cropped, then
// scaled to `forced` when it has a size, or else capped at 2048 pixels on its longer side.
UIImage croppedPhoto(
    const UIImage &photo, const core::Rect &zoomRect, double angle, const QSize &forced);
