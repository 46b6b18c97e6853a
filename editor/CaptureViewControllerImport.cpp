#include "editor/CaptureViewController.h"

#include "editor/PlayVideoViewController.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/StringTable.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Palette.h"
#include "platform/ui/PhotoLibrary.h"
#include "platform/ui/PhotoPickerController.h"

#include <QStringList>

namespace {

// The library picker as every import path opens it: the app's sky-blue bar, "Upload", one item.
ui::PhotoPickerController *makePicker(const QUrl &group, ui::LibraryMediaType type)
{
    auto *picker = new ui::PhotoPickerController(group, type);
    ui::NavigationBar *bar = picker->navigationBar();
    bar->setTranslucent(false);
    bar->setBarTintColor(ui::palette::skyBlue());
    bar->setTintColor(Qt::white);
    bar->setBarStyle(ui::NavigationBar::Style::Black);
    picker->setActionTitle(QStringLiteral("Upload"));
    picker->setAllowsMultipleSelection(false);
    return picker;
}

QString describeUrls(const QList<QUrl> &urls)
{
    QStringList names;
    for (const QUrl &url : urls)
        names << url.toString();
    return QStringLiteral("(%1)").arg(names.join(QStringLiteral(", ")));
}

} // namespace

void CaptureViewController::open()
{
    m_tempshare = 0;
    auto *sheet = new ui::ActionSheet(QString(), core::localizedString(QStringLiteral("Cancel")));
    sheet->addItem(core::localizedString(QStringLiteral("Camera")),
        ui::imageNamed(QStringLiteral("record2.png")));
    sheet->addItem(
        core::localizedString(QStringLiteral("Video")), ui::imageNamed(QStringLiteral("film.png")));
    showSheet(sheet);
}

void CaptureViewController::showSheet(ui::ActionSheet *sheet)
{
    QPointer<CaptureViewController> self(this);
    sheet->setItemHandler([self](int index) {
        if (self)
            self->didClickOnImageIndex(index);
    });
    sheet->setCancelHandler([self] {
        if (self)
            self->didClickOnCancelButton();
    });
    sheet->show(view());
}

void CaptureViewController::didClickOnImageIndex(int index)
{
    if (m_tempshare == 1) {
        shareToTarget(index);
        return;
    }
    switch (index) {
    case 0:
        onCamera();
        break;
    case 1:
        onLibrary();
        break;
    case 2:
        onPhoto();
        break;
    default:
        break;
    }
}

void CaptureViewController::didClickOnCancelButton() { }

void CaptureViewController::onCamera()
{
    pausePlayer();
}

void CaptureViewController::onqddone(const QUrl &url)
{
    // A camera that reports no file leaves the source as it is.
    if (!url.isEmpty()) {
        m_url = url;
        loadURL();
    }
    dismissViewController(true);
}

void CaptureViewController::onqdcancel()
{
    dismissViewController(true);
}

void CaptureViewController::onLibrary()
{
    pausePlayer();
    browseEntireLibrary();
}

void CaptureViewController::browseEntireLibrary()
{
    presentPhotoPickerForGroupWithURL(QUrl());
}

void CaptureViewController::browseCameraRoll()
{
    QPointer<CaptureViewController> self(this);
    ui::PhotoLibrary::enumerateSavedPhotosGroup(
        [self](const QUrl &group) {
            core::mainQueue().async([self, group] {
                if (self)
                    self->presentPhotoPickerForGroupWithURL(group);
            });
        },
        [](const QString &error) {
            core::mainQueue().async([error] { ui::PhotoPickerController::reportFailure(error); });
        });
}

void CaptureViewController::presentPhotoPickerForGroupWithURL(const QUrl &group)
{
    ui::PhotoPickerController *picker = makePicker(group, ui::LibraryMediaType::Videos);
    QPointer<CaptureViewController> self(this);
    QPointer<ui::PhotoPickerController> weakPicker(picker);
    picker->setSelectionHandler(
        [self, weakPicker](const QList<QUrl> &urls, const QList<ui::LibraryAsset> &) {
            // Nothing picked, nothing to preview. The source itself changes only on "Choose".
            if (!self || !weakPicker || urls.isEmpty())
                return;
            auto *preview = new PlayVideoViewController;
            preview->url = urls.first();
            preview->doneBlock = [self, listed = describeUrls(urls)](const QUrl &chosen) {
                if (!self)
                    return;
                self->m_url = chosen;
                core::consoleLog(listed);
                self->loadURL();
            };
            weakPicker->pushViewController(preview, true);
        });
    picker->setFinishHandler([self] {
        if (self)
            self->dismissViewController(true);
    });
    presentViewController(picker, true);
}

void CaptureViewController::onPhoto()
{
    pausePlayer();
    ui::PhotoPickerController *picker = makePicker(QUrl(), ui::LibraryMediaType::Photos);
    QPointer<CaptureViewController> self(this);
    picker->setFinishHandler([self] {
        if (self)
            self->dismissViewController(true);
    });
    presentViewController(picker, true);
}

void CaptureViewController::imagePickerController_didFinishPickingMediaWithInfo(
    ui::ImagePickerController *picker, const QVariantMap &info)
{
    // A result without a file leaves the source as it is.
    const QUrl media = info.value(ui::ImagePickerController::kMediaURL).toUrl();
    if (!media.isEmpty()) {
        m_url = media;
        loadURL();
    }
    if (picker)
        picker->dismissViewController(true);
}

void CaptureViewController::imagePickerControllerDidCancel(ui::ImagePickerController *picker)
{
    if (picker)
        picker->dismissViewController(true);
}
