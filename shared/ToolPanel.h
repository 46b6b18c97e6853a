#pragma once

#include <QSize>
#include <QStringList>

#include <functional>

class QWidget;

namespace ui {
class SegmentedControl;
}

// The bottom panel every tool shows its controls in, and how it and its pages slide. Main
// thread only.

// A grey panel across the foot of a `screen`-sized root view, `height` high, placed in `root`
// (no parent when there is none) and moved one height down, ready to slide in.
QWidget *makeToolPanel(QWidget *root, QSize screen, int height);

// The page selector at the panel's top left: the titles upper-cased, white on clear.
ui::SegmentedControl *makePageSelector(QWidget *panel, const QStringList &titles);

// Shows the panel and slides it up into place; `done` runs when it is there.
void slideToolPanelIn(QWidget *panel, std::function<void()> done = {});

// Slides the panel `height` down and removes it; `removed` runs once it is gone, even when the
// panel was gone already.
void slideToolPanelOut(QWidget *panel, double height, std::function<void()> removed = {});

// Slides page `incoming` in across a `width` wide panel while `outgoing` leaves: from the right
// when the new page's index is higher (`forward`), from the left otherwise.
void slidePages(QWidget *incoming, QWidget *outgoing, bool forward, double width);
