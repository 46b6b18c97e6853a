#pragma once

#include "platform/core/Geometry.h"

#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <optional>

// Where the still picture lies in the tools' preview, which shows it fitted and centred.

// The rectangle a picture of size `picture` occupies when fitted into `preview`. A preview
// with a zero side counts as (0, 0, 1, 1) and a picture with a zero side as 1 x 1, so nothing
// divides by zero.
core::Rect fittedPictureRect(const core::Rect &preview, const core::Size &picture);

// The picture pixel under a touch at `point` in a view of size `view` that shows a picture of
// size `picture` fitted and centred. The result may lie outside the picture (a touch on the
// border); nothing when the view or the picture has no area, so every touch is outside.
std::optional<QPoint> previewPixel(QPointF point, QSizeF picture, QSizeF view);
