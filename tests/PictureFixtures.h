#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace testsupport {

// A picture of four flat quarters, red and green over blue and white, so one turned, mirrored,
// cropped or shifted shows at once.
QImage fourQuarters(QSize size);
// Writes fourQuarters of `size` to `path` as a progressive JPEG, which takes longer to decode
// than a plain one of its size: a photo slow to open, quick to make.
bool writeSlowPhoto(const QString &path, QSize size);
// Whether `frame` shows fourQuarters at its own size: each quarter's centre within a coding
// tolerance of its colour.
bool showsFourQuarters(const QImage &frame);
// The mean difference of two pictures of one size, in levels per red, green and blue channel;
// 255 for pictures of different sizes.
double meanDifference(const QImage &a, const QImage &b);

} // namespace testsupport
