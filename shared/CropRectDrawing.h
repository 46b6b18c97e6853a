#pragma once

class QPainter;
class QString;

// What a crop rectangle draws of itself, in its own coordinates with (0, 0) at its top-left
// corner and w x h points in size.

// How far outside the rectangle its border lies.
constexpr double kCropBorderOutset = 4;

// The grid: with `major`, the two white lines that cut each side in thirds; with `minor`, the
// faint yellow lines that cut each third in thirds again. Lines are 1 point wide and stop 2
// points short of each edge.
void paintCropGrid(QPainter &painter, double w, double h, bool major, bool minor);

// The resource picture `border` stretched around the rectangle, lying 4 points outside it,
// between 23-point caps. Nothing when the picture is missing.
void paintCropBorder(QPainter &painter, double w, double h, const QString &border);
