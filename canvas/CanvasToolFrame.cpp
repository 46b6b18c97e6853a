/*
 * Gives the canvas and overlay tools their shared setup, bar paging, fit rectangles and photo
 * flow. A tool runs makePanel, makeOverlay, makeSegments, addBar once per segment,
 * becomeDelegateOfBars and slideIn in that order, and addBar parents each bar to panel1. A picked
 * photo goes from openPhotoPicker through imagePickerController_didFinishPickingMediaWithInfo into
 * takePhotoUnderHUD. That method reads, prepares, saves and makes the picture on a worker thread,
 * then calls photoPicked, takePicture and layoutOverlay on the main thread. reopenOnSavedPhoto
 * sends a saved file down the same path, and cleanup takes the overlay down and slides the panel
 * out.
 */
#include "canvas/CanvasToolFrame.h"

#include "canvas/CanvasLog.h"
#include "editor/UIImage.h"
#include "editor/WorkUnderHUD.h"
#include "engine/EditCmdHistory.h"
#include "platform/core/Paths.h"
#include "platform/core/QtGeometry.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Palette.h"
#include "platform/ui/PhotoPickerController.h"
#include "shared/ToolPanel.h"
#include "shared/ViewTranslation.h"

#include <QDir>
#include <QSaveFile>

#include <memory>

// panel1 is a QPointer, so a panel already destroyed along with its view reads as null here.
CanvasToolFrame::~CanvasToolFrame()
{
    // Without an editor the panel was never placed in a view, so nothing else owns it.
    if (panel1 && !panel1->parent())
        delete panel1;
}

float CanvasToolFrame::barheight() const
{
    return 120;
}

int CanvasToolFrame::screenWidth() const
{
    ToolEditor *host = editor();
    // Gives 0 when there is no editor or the editor has no root view.
    return host && host->rootView() ? host->rootView()->width() : 0;
}

std::shared_ptr<EditCmd> CanvasToolFrame::lastCmdofType(int mask) const
{
    ToolEditor *host = editor();
    return host && host->cmd() ? host->cmd()->lastCmdofType(mask) : nullptr;
}

void CanvasToolFrame::makePanel()
{
    ToolEditor *host = editor();
    if (!host)
        return;
    panel1 = makeToolPanel(host->rootView(), host->rootView()->size(), int(barheight()));
}

void CanvasToolFrame::makeOverlay()
{
    ToolEditor *host = editor();
    if (!host)
        return;
    // The overlay is a child of the root view, and the editor's picture view is moved into it so
    // the tool's picture can stack above it.
    overimg = new QWidget(host->rootView());
    ui::ImageView *picture = host->previewImg();
    picture->setParent(overimg);
    picture->show();
    // Made after the editor's picture view is reparented, so as the later sibling it draws above
    // that view.
    overimg2 = new ui::ImageView(overimg);
    overimg2->setContentMode(ui::ImageView::ContentMode::ScaleToFill);
    overimg2->show();
    overimg->show();
    // Above the preview, below the title bar and the panel.
    if (host->bar())
        host->bar()->raise();
    orgsize = host->isc();
    // The bare still: a canvas made of the picture lies over the colour-filtered frame
    // unfiltered, so it must not carry the colour edits twice.
    orgimg = host->preview();
}

void CanvasToolFrame::makeSegments(const QStringList &titles, bool switching)
{
    seg = makePageSelector(panel1, titles);
    if (switching)
        connect(seg, &ui::SegmentedControl::valueChanged, this, &CanvasToolFrame::selectedSegment);
}

QKTabBar *CanvasToolFrame::addBar(const BarLook &look, const QKItemInfo *items, int n)
{
    const int width = screenWidth();
    auto *bar = new QKTabBar(QRect(0, 50, width, 55), panel1);
    ui::setBackgroundColor(bar, Qt::transparent);
    bar->setMargin_imagesize_type(
        core::Rect(look.left, look.top, look.right, look.fontSize), look.iconSize, look.type);
    bar->setTextColor(look.textColor);
    bar->setBundle(look.bundle);
    bar->setItems2_itemNum(items, n);
    // Every bar after the first is moved one screen width to the left, so that only the first
    // shows; slidePages brings the others in later.
    if (!m_bars.empty())
        setViewTranslation(bar, QPointF(-width, 0));
    m_bars.push_back(bar);
    // m_bars and m_barTags grow together, so the same index gives a bar and its tag.
    m_barTags.push_back(look.tag);
    return bar;
}

void CanvasToolFrame::becomeDelegateOfBars()
{
    for (const QPointer<QKTabBar> &bar : m_bars) {
        // Bars destroyed meanwhile read as null through their QPointer and are skipped.
        if (bar)
            bar->delegate2 = this;
    }
}

int CanvasToolFrame::barTag(const QKTabBar *bar) const
{
    for (size_t i = 0; i < m_bars.size(); ++i) {
        // A destroyed bar's entry is null, so it never matches a live bar.
        if (m_bars[i] == bar)
            return m_barTags[i];
    }
    return -1;
}

void CanvasToolFrame::slideIn()
{
    slideToolPanelIn(panel1);
}

void CanvasToolFrame::selectedSegment()
{
    const int i = seg ? seg->selectedSegmentIndex() : -1;
    const int j = segind;
    const int count = int(m_bars.size());
    // Reselecting the shown segment, or an index outside the bars, does nothing.
    if (i == j || i < 0 || i >= count || j < 0 || j >= count)
        return;
    // segind moves even if one of the two bars is gone, so the next switch starts from the chosen
    // segment.
    segind = i;
    QKTabBar *incoming = m_bars[size_t(i)];
    QKTabBar *outgoing = m_bars[size_t(j)];
    if (incoming && outgoing)
        slidePages(incoming, outgoing, i > j, screenWidth());
}

core::Rect CanvasToolFrame::getrc() const
{
    ToolEditor *host = editor();
    const core::Size size{double(dstimg.width()), double(dstimg.height())};
    return core::aspectFitRect(host ? host->prc() : core::Rect(), size);
}

core::Rect CanvasToolFrame::getrc2() const
{
    ToolEditor *host = editor();
    return host ? core::aspectFitRect(host->prc(), host->isc()) : core::aspectFitRect({}, {});
}

core::Rect CanvasToolFrame::getrc0() const
{
    ToolEditor *host = editor();
    return core::aspectFitRect(host ? host->prc() : core::Rect(), orgsize);
}

void CanvasToolFrame::openPhotoPicker()
{
    ToolEditor *host = editor();
    if (!host)
        return;
    // Only photos, one at a time.
    auto *picker = new ui::PhotoPickerController(QUrl(), ui::LibraryMediaType::Photos);
    ui::NavigationBar *bar = picker->navigationBar();
    bar->setTintColor(ui::palette::skyBlue());
    bar->setTitleTextColor(Qt::white);
    bar->setBarTintColor(ui::palette::grey(0.2));
    picker->setAllowsMultipleSelection(false);
    // The handlers hold a QPointer, so a report arriving after the tool is gone does nothing.
    QPointer<CanvasToolFrame> self(this);
    picker->setSelectionHandler([self](const QList<QUrl> &urls, const QList<ui::LibraryAsset> &) {
        if (self && !urls.isEmpty())
            self->imagePickerController_didFinishPickingMediaWithInfo(urls.first());
    });
    picker->setFinishHandler([self] {
        if (self)
            self->imagePickerControllerDidCancel();
    });
    m_picker = picker;
    host->presentViewController(picker, true);
}

void CanvasToolFrame::imagePickerController_didFinishPickingMediaWithInfo(const QUrl &photo)
{
    // A second pick while one is being prepared is ignored, and so is a pick with no picker shown.
    if (m_preparingPhoto || !m_picker)
        return;
    m_preparingPhoto = true;
    // Asked here on the main thread, then copied into the worker lambda so that the worker never
    // touches the tool.
    const PhotoKeeping keeping = photoKeeping();
    QPointer<CanvasToolFrame> self(this);
    takePhotoUnderHUD(
        m_picker->view(), keeping.file,
        [keeping, photo] {
            const QImage upright
                = UIImage::imageWithContentsOfFile(photo.toLocalFile()).fixOrientation().bitmap();
            if (upright.isNull())
                qCWarning(lcCanvas) << "the picked photo cannot be read:" << photo;
            const QImage kept
                = keeping.prepare && !upright.isNull() ? keeping.prepare(upright) : upright;
            savePickedPhoto(kept, keeping.file);
            return kept;
        },
        [self] {
            // then runs only after takePhotoUnderHUD has checked that self is still live, so no
            // null check is needed here.
            self->m_preparingPhoto = false;
            self->closePicker();
        });
}

void CanvasToolFrame::reopenOnSavedPhoto(const EditCmd &last)
{
    ToolEditor *host = editor();
    if (!host)
        return;
    // The command's stored picture shows at once, before the saved photo is read back on the
    // worker thread.
    takePicture({last.watermark, last.waterrect});
    layoutOverlay();
    const QString file = last.tmpimg;
    takePhotoUnderHUD(
        host->rootView(), file, [file] { return UIImage::imageWithContentsOfFile(file).bitmap(); },
        [] {});
}

void CanvasToolFrame::takePhotoUnderHUD(
    QWidget *host, const QString &file, std::function<QImage()> read, std::function<void()> then)
{
    struct Taken {
        QImage kept;
        ToolPicture made;
    };
    // The worker and main-thread lambdas share the result through this shared_ptr, so it lives
    // until both have run.
    auto taken = std::make_shared<Taken>();
    QPointer<CanvasToolFrame> self(this);
    runWorkUnderHUD(
        host,
        [taken, read = std::move(read), make = photoMaker()] {
            taken->kept = read();
            // With no maker or no photo, made.picture stays null, and the main-thread step falls
            // back to updateUI.
            if (make && !taken->kept.isNull())
                taken->made = make(taken->kept);
        },
        [self, taken, file, then = std::move(then)] {
            if (!self)
                return;
            self->photoPicked(taken->kept, file);
            // Without a picture (an unreadable photo) the tool draws its stand-in, which is quick.
            if (taken->made.picture.isNull()) {
                self->updateUI();
            } else {
                self->takePicture(taken->made);
                self->layoutOverlay();
            }
            then();
        });
}

void CanvasToolFrame::takePicture(const ToolPicture &made)
{
    dstimg = made.picture;
    dstrc = made.window;
}

void CanvasToolFrame::imagePickerControllerDidCancel()
{
    closePicker();
}

void CanvasToolFrame::closePicker()
{
    if (ToolEditor *host = editor())
        host->dismissViewController(true);
}

void CanvasToolFrame::savePickedPhoto(const QImage &photo, const QString &path)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
    // leaves any earlier file in place.
    if (!file.open(QIODevice::WriteOnly) || !photo.save(&file, "PNG") || !file.commit())
        qCWarning(lcCanvas) << "the picked photo cannot be saved as" << path;
}

QString CanvasToolFrame::nextPhotoPath(const char *stem, int &counter)
{
    // counter is post-incremented: a first call with 0 gives "<stem>_0.png" and leaves counter at
    // 1.
    return QDir(core::temporaryDirectory())
        .filePath(QStringLiteral("%1_%2.png").arg(QLatin1String(stem)).arg(counter++));
}

void CanvasToolFrame::cleanup()
{
    ToolEditor *host = editor();
    if (overimg) {
        // Hidden and detached at once, then deleted later by the event loop.
        overimg->hide();
        overimg->setParent(nullptr);
        overimg->deleteLater();
    }
    if (host) {
        // The editor redraws its preview before its picture view is placed at getrc2.
        host->repreview();
        if (ui::ImageView *picture = host->previewImg())
            picture->setGeometry(core::toQRect(getrc2()));
    }
    // Slides out by the 120-point bar height.
    slideToolPanelOut(panel1, barheight());
}

#include "moc_CanvasToolFrame.cpp"
