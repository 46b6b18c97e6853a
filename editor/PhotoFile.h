#pragma once

#include <QImage>
#include <QString>

// The longest side a picked photo may have, in pixels.
constexpr int kLargestPhotoSide = 16384;

// Reads a photo the user picked: the whole picture, upright (the orientation it records
// applied), or a null image with `error` saying why it cannot be used: it is not a picture, it
// is cut short, or a side is longer than kLargestPhotoSide (refused before it is decoded). Any
// thread.
QImage readPhoto(const QString &path, QString *error);
