#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// The clips the geometry tools' tests edit, and how the tests read the results back.

// A 320 x 180 clip whose quarters are red (top left), green (top right), blue (bottom left)
// and yellow (bottom right), so where each quarter lands shows how the picture was cropped,
// turned or mirrored.
QString quadrantClip();
// That clip's picture.
QImage quadrantPicture();
// The same quarters in a 180 x 320 picture, upright.
QString tallQuadrantClip();
// A 320 x 180 clip whose every pixel tells where it lies: red rises from 0 at the left edge to
// 255 at the right, green from 0 at the top to 255 at the bottom, and blue alternates between
// dark and light in 40-pixel squares, so a picture shifted, turned or mirrored by a few pixels
// differs from it everywhere.
QString rampClip();

// Whether two colours are within `tolerance` on each of red, green and blue.
bool coloursNear(const QColor &a, const QColor &b, int tolerance = 40);


// A movie's picture size, as ffprobe reads it.
QSize movieSize(const QString &movie);
