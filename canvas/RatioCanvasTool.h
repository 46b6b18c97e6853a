#pragma once

#include "canvas/CanvasToolFrame.h"

#include <QStringList>

#include <functional>
#include <optional>

// What the square and shape canvases share on top of the canvas tool frame: a canvas of one of
// the nine ratios over a chosen background (the picture frosted, a library photo, a texture or
// a photo of the app's own), a placement style, the bars that choose them, the command that
// records the result and the re-fit of a stored command to a new picture. Main thread only.
class RatioCanvasTool : public CanvasToolFrame {
    Q_OBJECT
public:
    // Bar tags shared by both canvases.
    static constexpr int kStyleBar = 1;
    static constexpr int kBackgroundBar = 2;
    static constexpr int kRatioBar = 3;

    using CanvasToolFrame::CanvasToolFrame;
    using VideoToolBase::updateImage;

    // The frame, the bars with the choice of the newest command of this canvas (or the
    // defaults), the overlay, then the panel slides in.
    void setup() override;
    // A canvas command of this tool's subtype with its picture, window and choices.
    std::shared_ptr<EditCmd> nowCmd() override;
    int barButtonClicked_ptr_index(QKTabBar *bar, int64_t ptr, int index) override;
    // updateImage, then the overlay laid out for the new picture.
    void updateUI() override;

    // Makes `dstimg` and `dstrc` from the choices, `orgimg` and `orgsize`.
    void updateImage();
    // The background for a canvas of `canvas` size.
    QImage nowimg(core::Size canvas);

    int style = 0;
    int ratioind = 0;
    QImage blurimg;

protected:
    // The choices a tool starts with or restores.
    struct Choice {
        int ratio = 0;
        int style = 0;
        int background = 0;
        int shape = 0;
    };

    // Draws a background for a canvas of the size given.
    using Background = std::function<QImage(core::Size canvas)>;
    // Makes the canvas picture and its window over a background for the choices made when it
    // was asked for; it holds copies of them and of the video's picture size, so it may run on a
    // worker thread. Nothing, when the choices fit no window on the canvas.
    using CanvasMaker = std::function<std::optional<ToolPicture>(const Background &)>;
    virtual CanvasMaker canvasMaker() const = 0;

    // The canvas's subtype in kind-16 commands.
    virtual int subtype() const = 0;
    virtual QStringList segmentTitles() const = 0;
    // Adds the bars in segment order (addBar).
    virtual void makeBars() = 0;
    virtual Choice defaultChoice() const = 0;
    // Takes the choice into the tool and selects it on the bars (when there are bars).
    virtual void applyChoice(const Choice &choice);
    // The choice a stored command of this canvas holds.
    virtual Choice choiceOf(const EditCmd &cmd) const;
    // What a choice on a bar other than style and background does.
    virtual void chooseOnOtherBar(int barTag, int64_t tag) = 0;
    // How far the canvas picture overhangs the overlay on every side, in points.
    virtual int overhang() const { return 0; }
    // The next file for a picked photo.
    virtual QString nextPickPath() = 0;
    // The shape command's extra field.
    virtual void fillCommand(EditCmd &cmd) const { Q_UNUSED(cmd); }

    PictureMaker photoMaker() const override;
    PhotoKeeping photoKeeping() override;
    void photoPicked(const QImage &kept, const QString &file) override;
    // The overlay laid out for the new picture: the canvas fitted into the preview, the
    // editor's picture view showing through the window (or filling the overlay for style 0).
    void layoutOverlay() override;
    // Selects `index` on the bar with `barTag`.
    void selectOnBar(int barTag, int index);
    // The re-fit: the tool, without an editor, takes `cmd`'s choices and `picture` (and reads
    // back the photo they name), and writes its new picture and window back into `cmd`. Any
    // thread, for a command no other thread uses.
    void refit(EditCmd &cmd, const QImage &picture);
};
