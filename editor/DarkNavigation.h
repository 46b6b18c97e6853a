#pragma once

#include <QColor>

namespace ui {
class NavigationController;
class ViewController;
} // namespace ui

// A new navigation controller holding `root`, as the main screen presents its side screens:
// a black-style, opaque bar tinted `barTint` with white buttons, over a black background.
// Main thread.
ui::NavigationController *darkNavigationController(ui::ViewController *root, const QColor &barTint);
