/*
 * Holds the logic the frame and scene tools share. setup restores a choice from the history, and a
 * tap on the bar runs choose, then updateUI, which calls updateImage and then layoutOverlay.
 * updateImage loads a bundle file named from the index, and showPicture scans that picture's
 * window into `dstimg`/`dstrc`. A grey cover canvas replaces any picture that could not be loaded.
 * nowCmd packs picture, window, index, photo file and subtype into a canvas command.
 */
#include "canvas/WindowPictureTool.h"

#include "canvas/CanvasBackgrounds.h"
#include "canvas/WindowOverlay.h"
#include "canvas/WindowScan.h"
#include "platform/core/Paths.h"
#include "platform/core/StringTable.h"

#include <QFileInfo>

QString WindowPictureTool::toolname() const
{
    return core::localizedString(QString::fromLatin1(pictures().toolname));
}

void WindowPictureTool::setup()
{
    // The newest canvas command of any subtype; its subtype is checked below.
    const std::shared_ptr<EditCmd> last = lastCmdofType(EditCmd::kCanvas);
    makePanel();
    makeOverlay();
    const Pictures &kind = pictures();
    makeSegments({QString::fromLatin1(kind.heading)}, false);
    QKTabBar *bar = addBar(
        {kPictureBar, 15, 5, 15, 3, {30, 30}, 2, QString::fromLatin1(kind.bundle), Qt::transparent},
        kind.items.data(), int(kind.items.size()));
    // Only a command of this tool's own subtype is restored. A canvas command from another canvas
    // tool falls back to `firstChoice`.
    const bool restored = last && last->subtype == kind.subtype;
    if (restored) {
        imageind = last->imageind;
        restore(*last);
    } else {
        imageind = kind.firstChoice;
    }
    bar->selectItem(imageind);
    becomeDelegateOfBars();
    // A saved photo is reopened from the command rather than recomputed through updateUI.
    if (restored && showsSavedPhoto())
        reopenOnSavedPhoto(*last);
    else
        updateUI();
    slideIn();
}

std::shared_ptr<EditCmd> WindowPictureTool::nowCmd()
{
    auto cmd = std::make_shared<EditCmd>();
    cmd->cmdtype = EditCmd::kCanvas;
    cmd->watermark = dstimg;
    cmd->waterrect = dstrc;
    cmd->imageind = imageind;
    cmd->tmpimg = tmpimg;
    cmd->subtype = pictures().subtype;
    return cmd;
}

int WindowPictureTool::barButtonClicked_ptr_index(QKTabBar *bar, int64_t ptr, int)
{
    // Only the picture bar is handled; the result is 0 either way.
    if (barTag(bar) == kPictureBar)
        choose(ptr);
    return 0;
}

void WindowPictureTool::choose(int64_t tag)
{
    imageind = int(tag);
    updateUI();
}

void WindowPictureTool::updateUI()
{
    updateImage();
    layoutOverlay();
}

void WindowPictureTool::layoutOverlay()
{
    layoutWindowOverlay(*this);
}

void WindowPictureTool::updateImage()
{
    const Pictures &kind = pictures();
    // The entry's tag plus the offset fills the pattern. For example, "frame%03d.png" with index 4
    // and offset 1 names "frame005.png".
    const QString name = QString::asprintf(kind.picture, imageind + kind.pictureOffset);
    showPicture(bundlePicture(name), name);
}

void WindowPictureTool::showPicture(const QImage &picture, const QString &what)
{
    // A null picture is swapped for a cover canvas of the video's size, at least 2 by 2, before
    // the window is scanned.
    takePicture(withWindow(picture.isNull()
            ? canvasbackground::coverCanvas(picture, core::atLeastTwoByTwo(orgsize), what)
            : picture));
}

CanvasToolFrame::ToolPicture WindowPictureTool::withWindow(const QImage &picture)
{
    return {picture, scanAlphaWindow(picture)};
}

QImage WindowPictureTool::bundlePicture(const QString &name) const
{
    const QString path
        = QStringLiteral("%1/%2.bundle/%3")
              .arg(core::resourcesDirectory(), QString::fromLatin1(pictures().bundle), name);
    // A missing file gives a null image, which showPicture then replaces.
    return QFileInfo::exists(path) ? QImage(path) : QImage();
}

#include "moc_WindowPictureTool.cpp"
