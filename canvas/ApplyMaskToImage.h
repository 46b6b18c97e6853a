#pragma once

#include <QImage>

// `image` seen through `mask` (a picture of the same size whose red channel is the mask):
// where the mask is white the pixel stays, where it is black it becomes clear, and grey levels
// scale the premultiplied pixel down in between. A mask of another size (or none) leaves the
// picture as it is. Any thread.
QImage ApplyMaskToImage(const QImage &image, const QImage &mask);
