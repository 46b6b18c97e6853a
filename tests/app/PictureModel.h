#pragma once

#include "tests/app/NumberedClip.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <optional>
#include <vector>

// What a row of edits does to the numbered clip, worked out from the choices the user made.
// Crops and turns work on the video; a canvas (square, shape, frame or scene) lies around the
// video as it is after them, the video covering the canvas's window; a logo lies over the
// whole picture. The model answers where each of the clip's pixels lands in the edited
// picture, which parts of it show the video, which of the clip's frames shows at each frame of
// the edited video, and whether the colour was changed.
struct PictureModel {
    // The video after its crops and turns, and where the clip's pixels land in it.
    QSizeF videoSize;
    QTransform videoPlace;

    // The canvas, when there is one: its size, the window the video covers, and for a shape
    // the box its picture (a heart) is stretched over: the video shows only inside the heart.
    // A square or shape canvas fits its window to the video again after a crop or a turn, at
    // the video's new shape: inside `fitScale` of the canvas's width and height (about its
    // middle), or covering that box when `fitCovers`. A frame or a scene keeps its window
    // (fitScale 0).
    struct Canvas {
        QSizeF size;
        QRectF window;
        QRectF shape;
        double fitScale = 0;
        bool fitCovers = false;
    };
    std::optional<Canvas> canvas;
    // A logo at the picture's top right corner.
    bool logo = false;

    // The clip's frame shown at each frame of the edited video.
    std::vector<int> frames;
    bool colourChanged = false;

    // The unedited clip in the form `input`, as a player shows it.
    static PictureModel unedited(numberedclip::Input input = numberedclip::Input::Landscape);

    // The edited picture's size, where the clip's pixels land in it, and the parts of it where
    // the video shows.
    QSizeF size() const;
    QTransform place() const;
    std::vector<QRectF> windows() const;
    // Where a point of the clip lands, when it shows: inside the window by `margin` pixels and
    // clear of the logo's corner.
    std::optional<QPointF> shownAt(QPointF clipPoint, double margin) const;
    // The same model without its canvas and logo: the video as the geometry tools show it.
    PictureModel videoOnly() const;

    // The video cut to `region` (in its pixels), whole pixels made even.
    void crop(QRectF region);
    // The video turned a quarter to the left.
    void turnLeft();
    // The video mirrored left to right, turned by `radians` about its middle and cut to the
    // middle `kept` size.
    void mirrorAndStraighten(double radians, QSizeF kept);
    // The frames from `start` to `end` seconds kept or cut out.
    void keep(double start, double end);
    void cut(double start, double end);

private:
    // The canvas's window fitted again to the video, when the canvas does so.
    void refitCanvas();
};
