#pragma once

class QWidget;

namespace ui {

// A view's alpha: 1 draws it as it is, 0 makes it invisible while it still takes its place.
// Below 1 the view is drawn through an opacity effect; at 1 the effect is removed again so
// an opaque view costs nothing extra. Main thread only.
double alpha(const QWidget *widget);
void setAlpha(QWidget *widget, double alpha);

} // namespace ui
