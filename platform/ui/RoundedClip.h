#pragma once

class QWidget;

namespace ui {

// Clips a view and everything inside it to its bounds with rounded corners of `radius`, kept
// as the view is resized. Main thread only.
void clipToRoundedBounds(QWidget *view, double radius);

} // namespace ui
