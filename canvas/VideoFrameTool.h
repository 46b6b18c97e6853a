#pragma once

#include "canvas/WindowPictureTool.h"

// Lays one of 23 picture frames over the video: the frame's see-through inside is the window
// the video covers. Apply records a canvas command of subtype 2 carrying the frame and its
// window. Main thread only.
class VideoFrameTool : public WindowPictureTool {
    Q_OBJECT
public:
    using WindowPictureTool::WindowPictureTool;

    QString toolname() const override;
    // Frame `imageind` (0 to 22) and its window.
    void updateImage() override;

protected:
    int subtype() const override { return 2; }
    QString heading() const override;
    std::span<const QKItemInfo> items() const override;
    QString bundle() const override;
    int firstChoice() const override { return 0; }
};
