#pragma once

class QColor;
class QPainter;
class QRectF;

namespace ui {

// Strokes a border `width` points wide just inside `frame`, following its corners of
// `cornerRadius`, as a layer's border lies inside its bounds. The line is drawn at least one
// device pixel wide: a thinner one only partly covers the pixels it crosses and, antialiased,
// fades into what lies around it instead of reading as the line it is on a denser screen.
void drawBorder(
    QPainter &painter, const QRectF &frame, double cornerRadius, double width, const QColor &color);

} // namespace ui
