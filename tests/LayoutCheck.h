#pragma once

#include <QStringList>

class QWidget;

// What a user would find wrong with a screen as it is drawn now in its window, at window
// coordinates. A control counts when some point of it shows (nothing drawn above it there):
// buttons, segmented controls, switches, sliders, text fields and labels with text.
namespace layoutcheck {

// One line per fault, naming the control by its class and title:
// - a control that shows but does not lie whole inside the window, or is cut off by a view
//   around it that does not scroll;
// - two shown sibling controls that overlap (a label by the box its text takes), unless one
//   lies wholly inside the other (the larger one is the other's background);
// - a label whose frame lies over a sibling control beneath it, other than a label, where the
//   label takes the touches meant for that control;
// - a title or label wider than the room it is drawn in, by its font's metrics, unless it ends
//   in an ellipsis; a button's title box running out of the button; a segment's title that is
//   shortened though it fits at half its size (mayShorten).
QStringList faults(QWidget *window);

// Whether a segment's title, `fullAdvance` wide at its font's full size, may be shown shortened
// in a segment `room` wide: only when the whole title does not fit even at half that size.
bool mayShorten(double fullAdvance, double room);

} // namespace layoutcheck
