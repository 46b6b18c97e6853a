#pragma once

#include "canvas/CanvasToolFrame.h"

#include <vector>

// What the frame and video-in-photo tools share on the canvas tool frame: one bar of pictures
// (frames or scenes), each with a see-through window that the scan finds and the video covers,
// and a canvas command of the tool's subtype that carries the picture and its window. Main
// thread only.
class WindowPictureTool : public CanvasToolFrame {
    Q_OBJECT
public:
    // The tag of the one bar.
    static constexpr int kPictureBar = 2;

    // What sets one tool of this kind apart.
    struct Pictures {
        const char *toolname; // the title, before translation
        const char *heading; // the segmented control's one title
        int subtype; // the canvas command's
        std::vector<QKItemInfo> items; // the bar's entries, their icons in `bundle`
        const char *bundle;
        // The file in `bundle` of the entry of tag t: `picture` ("frame%03d.png") numbered
        // t + `pictureOffset`.
        const char *picture;
        int pictureOffset;
        int firstChoice; // the entry chosen when the history holds no command of this tool
    };

    using CanvasToolFrame::CanvasToolFrame;
    using VideoToolBase::updateImage;

    QString toolname() const override;
    // The frame, the bar with the choice of the newest command of this tool (or the first
    // entry), the overlay, then the panel slides in.
    void setup() override;
    std::shared_ptr<EditCmd> nowCmd() override;
    int barButtonClicked_ptr_index(QKTabBar *bar, int64_t ptr, int index) override;
    void updateUI() override;

    // `dstimg` becomes the chosen picture and `dstrc` its window.
    virtual void updateImage();

protected:
    virtual const Pictures &pictures() const = 0;
    // Takes what a stored command of this tool holds beyond its picture's index.
    virtual void restore(const EditCmd &) { }
    // Whether the chosen picture is a photo saved in the working folder.
    virtual bool showsSavedPhoto() const { return false; }
    // A tap on an entry; the default takes it as the picture's index.
    virtual void choose(int64_t tag);
    // `dstimg` = `picture` and `dstrc` = its window; a null picture (one that could not be
    // loaded, named `what`) is replaced by a mid-grey one of the video's size, and the console
    // says so.
    void showPicture(const QImage &picture, const QString &what);
    // `picture` with its see-through window. Any thread.
    static ToolPicture withWindow(const QImage &picture);
    void layoutOverlay() override;
    // The picture file "<resources>/<bundle>.bundle/<name>", null when it cannot be read.
    QImage bundlePicture(const QString &name) const;
    // Frames offer no photo; a tool that does takes the picked one here.
    PictureMaker photoMaker() const override { return {}; }
    PhotoKeeping photoKeeping() override { return {}; }
    void photoPicked(const QImage &, const QString &) override { }
};
