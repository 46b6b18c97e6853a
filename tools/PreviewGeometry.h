#pragma once

#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <optional>

// Where the still picture lies in the tools' preview, which shows it fitted and centred.

// The picture pixel under a touch at `point` in a view of size `view` that shows a picture of
// size `picture` fitted and centred. The result may lie outside the picture (a touch on the
// border); nothing when the view or the picture has no area, so every touch is outside.
std::optional<QPoint> previewPixel(QPointF point, QSizeF picture, QSizeF view);
