#pragma once

#include "canvas/CanvasToolFrame.h"

#include <memory>

// Places a logo on the video: one of 131 stickers or a photo from the library, at a corner or
// the centre, with a size and a margin of 5 % to 40 %. The logo lies on the canvas of the
// newest canvas command when there is one, else on the video's own frame. Apply records a logo
// command (kind 4) whose picture is a clear picture of the canvas's size with the logo drawn in
// place. Main thread only.
class VideoLogoTool : public CanvasToolFrame {
    Q_OBJECT
public:
    // Bar tags, in segment order.
    static constexpr int kStickerBar = 2;
    static constexpr int kPositionBar = 3;
    static constexpr int kSizeBar = 4;
    static constexpr int kMarginBar = 5;

    using CanvasToolFrame::CanvasToolFrame;
    using VideoToolBase::updateImage;

    QString toolname() const override;
    // The frame with the four bars, the choice of the newest logo command (or sticker 1 at the
    // top right, 15 %, 5 % margin), the canvas it lies on, then the panel slides in.
    void setup() override;
    std::shared_ptr<EditCmd> nowCmd() override;
    int barButtonClicked_ptr_index(QKTabBar *bar, int64_t ptr, int index) override;
    void updateUI() override;
    // `newimg`: the logo placed on the canvas (`dstimg`'s size) or on the video (`orgsize`).
    void updateImage();

    // Re-fits a stored logo command to a new picture of the working video, on the canvas of
    // `lastcmd` (the newest canvas command, already re-fitted; null for none): its picture
    // changes, its choices stay. Any thread, for commands no other thread uses.
    static void updateCmd_lastcmd_preimg(const std::shared_ptr<EditCmd> &cmd,
        const std::shared_ptr<EditCmd> &lastcmd, const QImage &picture);

    QPointer<ui::ImageView> overimg3;
    int i3ind = 0; // position: top right, bottom right, top left, bottom left, centre
    int i4ind = 0; // size step
    int i5ind = 0; // margin step
    QImage newimg;

protected:
    PictureMaker photoMaker() const override;
    PhotoKeeping photoKeeping() override;
    void photoPicked(const QImage &kept, const QString &file) override;
    void takePicture(const ToolPicture &made) override;
    void layoutOverlay() override;

private:
    // Takes a logo command's choices and the file of its photo.
    void takeChoice(const EditCmd &logo);
    void selectOnBars();
    // The sticker or prepared photo; a mid-grey square when it cannot be loaded.
    QImage logoPicture() const;
    // Places a logo picture as the current choices say.
    PictureMaker placer() const;
};
