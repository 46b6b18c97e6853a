#pragma once

#include "tests/app/PictureModel.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <vector>

class QWidget;

// The edited picture as one view shows it, read back through a PictureModel: the colours at the
// clip's quarter points and the frame number the middle squares spell.
struct SeenPicture {
    QString view;
    QImage image;
    // From the edited picture's pixels to the image's.
    QTransform fromPicture;
    // The frame of the edited video the screen stood at when the picture was taken.
    int atFrame = -1;
    // Parts of the image a control covers (image pixels): nothing of the picture is read there.
    std::vector<QRectF> hidden;
};

// The edited picture as the window shows it in `area` (window coordinates), fitted there
// keeping its aspect: a grab of the whole window, so whatever covers the area shows too.
SeenPicture seenOnWindow(const QString &view, QWidget *window, QRect area, QSizeF picture);
// A frame of the edited picture, of `picture`'s shape at any size.
SeenPicture seenWhole(const QString &view, const QImage &frame, QSizeF picture);

// What a view shows at the model's points: a colour for each quarter point (invalid where
// the model says it does not show, fully transparent where a control covers it) and the frame
// number (-1 when a square is hidden).
struct Reading {
    std::vector<QColor> quarters;
    int frame = -1;
};
Reading readPicture(const SeenPicture &seen, const PictureModel &model);

// How a reading differs from the model, one line each: a quarter point that shows must have
// its quarter's green and blue, and its red raised when the colour was changed, its own red
// otherwise; a point well inside what shows must be readable unless a control covers it.
QStringList mismatches(const Reading &reading, const PictureModel &model);
// Fails the running test with the mismatches, naming the view.
void expectPlacedAsModelled(const Reading &reading, const PictureModel &model, const QString &view);
// Checks that two readings of the same model agree in colour within `levels` at every point
// both show.
void expectSameColours(
    const Reading &seen, const Reading &reference, int levels, const QString &view);
