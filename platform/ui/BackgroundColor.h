#pragma once

#include <QColor>

class QWidget;

namespace ui {

// Fills a plain view with one colour behind its children, as a view's background colour does.
// Main thread only.
void setBackgroundColor(QWidget *view, const QColor &color);

} // namespace ui
