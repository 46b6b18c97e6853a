#pragma once

class QWidget;

namespace ui {

// A view's tag: a number that code sets on a view and later finds it by, among the view's
// descendants. 0 when none was set. Main thread only.
int tag(const QWidget *view);
void setTag(QWidget *view, int tag);

// `view` itself when it carries the tag, else the first descendant that does (depth first, in
// stacking order), else null.
QWidget *viewWithTag(QWidget *view, int tag);

} // namespace ui
