#pragma once

#include "canvas/WindowPictureTool.h"

// Shows the video inside a picture: one of 19 scenes with a see-through area, or a photo from
// the library, which gets a window in a fixed shape unless it brings its own see-through area.
// Apply records a canvas command of subtype 3 carrying the picture and its window. Main thread
// only.
class VideoVIPTool : public WindowPictureTool {
    Q_OBJECT
public:
    using WindowPictureTool::WindowPictureTool;

    // Scene `imageind` (1 to 19), or the prepared photo for 0, and its window.
    void updateImage() override;

protected:
    const Pictures &pictures() const override;
    // The file of the command's photo.
    void restore(const EditCmd &last) override;
    bool showsSavedPhoto() const override;
    // The photo entry opens the library's picker.
    void choose(int64_t tag) override;
    PictureMaker photoMaker() const override;
    PhotoKeeping photoKeeping() override;
    void photoPicked(const QImage &kept, const QString &file) override;
};
