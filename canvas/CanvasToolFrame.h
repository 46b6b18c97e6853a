#pragma once

#include "editor/QKBarDelegate.h"
#include "editor/QKItemInfo.h"
#include "editor/QKTabBar.h"
#include "editor/VideoToolBase.h"
#include "platform/core/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SegmentedControl.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <vector>

// What the canvas and overlay tools share: a grey panel that slides up from the bottom of the
// editor's view, a segmented control over item bars that slide in and out by segment, an
// overlay laid over the preview that holds the editor's picture view below the tool's overlay
// picture, the rectangles that fit pictures into the preview, and the photo picker whose photo
// a tool turns into its background or overlay. A tool fills in the bars, the overlay picture
// and its command. Main thread only.
//
// Without an editor (a re-fit of a stored command) a tool uses only the picture fields.
class CanvasToolFrame : public VideoToolBase, public QKBarDelegate {
    Q_OBJECT
public:
    // How an item bar looks, as QKTabBar::setMargin_imagesize_type and its setters take it.
    struct BarLook {
        int tag = 0;
        double left = 0;
        double top = 0;
        double right = 0;
        double fontSize = 0;
        core::Size iconSize;
        int type = 0;
        QString bundle; // empty: icons by image name
        QColor textColor = Qt::transparent;
    };

    using VideoToolBase::VideoToolBase;
    ~CanvasToolFrame() override;

    float barheight() const override;
    // Takes the overlay away, gives the editor its picture view back at `getrc2`, and slides
    // the panel out.
    void cleanup() override;

    // Rebuilds the overlay picture and lays the overlay out for it.
    virtual void updateUI() = 0;

    // `dstimg`'s size, the editor's `isc` and `orgsize`, each fitted into the editor's `prc`.
    core::Rect getrc() const;
    core::Rect getrc2() const;
    core::Rect getrc0() const;

    // The segmented control's report: the chosen segment's bar slides in from the side of the
    // higher index, the shown one out to the other side.
    void selectedSegment();
    // Answers 0 and does nothing.
    int pageButtonClicked(int64_t) { return 0; }

    // Presents the library's photo picker on the editor.
    void openPhotoPicker();
    // The picker's reports: a chosen photo file, or a cancel. Either way the editor dismisses
    // the picker; a chosen photo is first read, prepared and saved on a worker thread while
    // the picker shows that it is busy and takes no taps.
    void imagePickerController_didFinishPickingMediaWithInfo(const QUrl &photo);
    void imagePickerControllerDidCancel();

    // The bar's tag given at addBar, or -1 for a bar of no such tool.
    int barTag(const QKTabBar *bar) const;
    // The bars in segment order.
    const std::vector<QPointer<QKTabBar>> &bars() const { return m_bars; }

    QPointer<QWidget> panel1;
    QPointer<ui::SegmentedControl> seg;
    int segind = 0;
    QPointer<QWidget> overimg;
    QPointer<ui::ImageView> overimg2;
    QImage orgimg;
    core::Size orgsize;
    int imageind = 0;
    QImage dstimg;
    QImage pickimg;
    QString tmpimg;
    core::Rect dstrc;

protected:
    // The setup steps, in the order a tool runs them.
    // The panel, hidden below the screen until slideIn.
    void makePanel();
    // `overimg` over the preview with the editor's picture view in it and `overimg2` above;
    // `orgsize` and `orgimg` become the editor's `isc` and its still (without the colour edits).
    void makeOverlay();
    // The segmented control with `titles` upper-cased; with `switching` off it is a heading
    // that switches nothing.
    void makeSegments(const QStringList &titles, bool switching = true);
    // An item bar in the panel for the next segment, with `n` entries of `items`; the first
    // bar is shown, the others wait one screen width to the left.
    QKTabBar *addBar(const BarLook &look, const QKItemInfo *items, int n);
    // Called after the bars have their first selection, so that it triggers nothing.
    void becomeDelegateOfBars();
    // Shows the panel and slides it up.
    void slideIn();

    // The newest command of the history with `mask`, or null.
    std::shared_ptr<EditCmd> lastCmdofType(int mask) const;
    // The editor's screen width in points (0 without an editor).
    int screenWidth() const;

    // A tool's picture and its see-through window (unused by the logo).
    struct ToolPicture {
        QImage picture;
        core::Rect window;
    };
    // Makes the tool's picture from its kept photo for the choices made when it was asked for;
    // it holds copies of them and uses nothing of the tool, so it may run on a worker thread.
    using PictureMaker = std::function<ToolPicture(const QImage &photo)>;
    // Asked on the main thread when a photo is to be made into the tool's picture.
    virtual PictureMaker photoMaker() const = 0;
    // How a tool keeps a picked photo: `prepare` turns the upright photo into the picture the
    // tool keeps (empty: kept as it is), which is saved as `file` and made into the tool's
    // picture by photoMaker. All run on a worker thread, so that a large photo costs the main
    // thread nothing but showing the result.
    struct PhotoKeeping {
        std::function<QImage(const QImage &)> prepare;
        QString file;
    };
    // Asked on the main thread when a photo is picked.
    virtual PhotoKeeping photoKeeping() = 0;
    // Takes the kept photo (null when it could not be read), saved as `file`, as the tool's
    // choice. The tool's picture made from it is then shown (or, when none could be made,
    // updateUI runs); after a pick the picker is then dismissed.
    virtual void photoPicked(const QImage &kept, const QString &file) = 0;
    // Opening again on `last`, a command of this tool whose picture was made of the photo saved
    // as its `tmpimg`: the tool shows the command's own picture at once, and the photo is read
    // back and made into the tool's picture as a picked one is, on a worker thread while the
    // editor shows that it is busy. Called last in setup, once the choices are the command's.
    void reopenOnSavedPhoto(const EditCmd &last);
    // Takes `made` as the tool's picture.
    virtual void takePicture(const ToolPicture &made);
    // Lays the overlay out for the tool's picture.
    virtual void layoutOverlay() = 0;
    // Writes `photo` as PNG, atomically, to `path`; a failed write is noted in the log only,
    // since the path is recorded either way and a later read falls back as for any missing
    // picture.
    static void savePickedPhoto(const QImage &photo, const QString &path);
    // The next "<temporary folder>/<stem>_<n>.png", n counting up from 0 in `counter`.
    static QString nextPhotoPath(const char *stem, int &counter);

private:
    void closePicker();
    // Runs `read` on a worker thread while the busy sign covers `host`, and makes the tool's
    // picture of the photo it gives there too; then, on the main thread, the photo (saved as
    // `file`) becomes the tool's and its picture is shown, and `then` runs. Nothing runs when
    // the tool went away meanwhile.
    void takePhotoUnderHUD(QWidget *host, const QString &file, std::function<QImage()> read,
        std::function<void()> then);

    // The picker shown, and whether its photo is being prepared.
    QPointer<ui::ViewController> m_picker;
    bool m_preparingPhoto = false;

    std::vector<QPointer<QKTabBar>> m_bars;
    std::vector<int> m_barTags;
};
