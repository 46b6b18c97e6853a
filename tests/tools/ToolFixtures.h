#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

class JWColorPickerViewController2;
class ToolEditor;
namespace ui {
class ViewController;
}

// Pictures and look-ups shared by the colour tool tests.

// Left half pure red, right half pure blue.
QImage halfRedHalfBlue(QSize size = QSize(64, 36));
// A grey ramp from black on the left to white on the right.
QImage greyRamp(QSize size = QSize(256, 16));
// Where a touch on the editor's GPU preview lands on picture pixel `pixel`.
QPointF touchForPixel(const ToolEditor &editor, QPointF pixel);
// The colour of a picture at a point given as fractions of its width and height.
QColor colourAt(const QImage &picture, double fx, double fy);
// The colour picker screen presented over `presenter`, in its navigation controller, once it
// is shown; null when none comes.
JWColorPickerViewController2 *presentedPicker(ui::ViewController *presenter);
