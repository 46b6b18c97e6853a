#pragma once

#include "canvas/WindowPictureTool.h"

// Lays one of 23 picture frames over the video: the frame's see-through inside is the window
// the video covers. Apply records a canvas command of subtype 2 carrying the frame and its
// window. Main thread only.
class VideoFrameTool : public WindowPictureTool {
    Q_OBJECT
public:
    using WindowPictureTool::WindowPictureTool;

protected:
    const Pictures &pictures() const override;
};
