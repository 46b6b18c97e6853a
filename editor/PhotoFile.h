#pragma once

#include <QImage>
#include <QString>

// The longest side a picked photo may have, in pixels.
constexpr int kLargestPhotoSide = 16384;
// The longest side a photo is kept at once read: enough for the crop screen and for its largest
// output, 2048 pixels, of a crop a quarter of the photo wide.
constexpr int kLargestKeptPhotoSide = 8192;
// The long side of the picture a photo's movie is made of.
constexpr int kDubbedPhotoSide = 1024;

// Reads a photo the user picked: the whole picture, upright (the orientation it records
// applied) and brought down to kLargestKeptPhotoSide on its long side, or a null image with
// `error` saying why it cannot be used: it is not a picture, it is cut short, or a side is
// longer than kLargestPhotoSide (refused before it is decoded). Any thread.
QImage readPhoto(const QString &path, QString *error);

// Whether a picture of `size` still has 2 pixels on its short side once its long side is
// brought down to kDubbedPhotoSide: a movie cannot be made of a thinner one.
bool givesAMoviePicture(QSize size);
