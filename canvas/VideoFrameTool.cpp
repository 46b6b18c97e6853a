#include "canvas/VideoFrameTool.h"

#include "canvas/NumberedItems.h"

const WindowPictureTool::Pictures &VideoFrameTool::pictures() const
{
    // Tags 0 to 22: "frame001.png" to "frame023.png", with icons "frame001_thumb.png" on.
    static const Pictures frames{"Frame", "Frame", 2,
        numberedItems("frame%03d_thumb.png", 0, 22, 1, false), "frame", "frame%03d.png", 1, 0};
    return frames;
}

#include "moc_VideoFrameTool.cpp"
