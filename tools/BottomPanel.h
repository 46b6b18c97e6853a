#pragma once

class QWidget;

// The grey panel a tool shows its controls on: `height` high along the bottom of `root` (or
// without a parent when there is none), moved down out of sight so it can slide up. Main
// thread only.
QWidget *makeBottomPanel(QWidget *root, int height);
