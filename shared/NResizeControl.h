#pragma once

#include "platform/core/Geometry.h"

#include <QWidget>

class NResizeControlViewDelegate;

namespace ui {
class PanGestureRecognizer;
}

// A 44 x 44 point drag handle with a clear background. A finger dragging it tells the
// delegate that the drag began, each change of `translation` (the finger's movement since it
// went down, rounded to whole points) and the end. Main thread only.
class NResizeControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 44;

    // A handle at the frame's origin (its size is always 44 x 44), or at (0, 0) until its
    // owner lays it out.
    explicit NResizeControl(QWidget *parent = nullptr, QPoint origin = QPoint());

    NResizeControlViewDelegate *delegate = nullptr;
    core::Point translation;

private:
    void handlePan(ui::PanGestureRecognizer *recognizer);
};
