// The main screen's members that belong to the import flows: each passes straight into
// ImportFlow or PhotoFlow, so the screen's interface stays the one tools, sheets and delegates talk
// to.

#include "editor/CaptureViewController.h"

#include "editor/ImportFlow.h"
#include "editor/PhotoFlow.h"
#include "editor/ShareFlow.h"

// Import, and the sheet report shared with the share sheet.

void CaptureViewController::open()
{
    m_tempshare = 0;
    m_import->open();
}

void CaptureViewController::didClickOnImageIndex(int index)
{
    if (m_tempshare == 1)
        m_share->didClickOnImageIndex(index);
    else
        m_import->didClickOnImageIndex(index);
}

void CaptureViewController::didClickOnCancelButton() { }

void CaptureViewController::onCamera()
{
    m_import->onCamera();
}

void CaptureViewController::onLibrary()
{
    m_import->onLibrary();
}

void CaptureViewController::onPhoto()
{
    m_photo->onPhoto();
}

void CaptureViewController::onqddone(const QUrl &url)
{
    m_import->onqddone(url);
}

void CaptureViewController::onqdcancel()
{
    m_import->onqdcancel();
}

void CaptureViewController::browseEntireLibrary()
{
    m_import->browseEntireLibrary();
}

void CaptureViewController::browseCameraRoll()
{
    m_import->browseCameraRoll();
}

void CaptureViewController::presentPhotoPickerForGroupWithURL(const QUrl &group)
{
    m_import->presentPhotoPickerForGroupWithURL(group);
}

void CaptureViewController::imagePickerController_didFinishPickingMediaWithInfo(
    ui::ImagePickerController *picker, const QVariantMap &info)
{
    m_import->imagePickerController_didFinishPickingMediaWithInfo(picker, info);
}

void CaptureViewController::imagePickerControllerDidCancel(ui::ImagePickerController *picker)
{
    m_import->imagePickerControllerDidCancel(picker);
}

void CaptureViewController::cropViewController_didFinishCroppingImage(
    ui::ViewController *controller, const QImage &image)
{
    m_photo->cropViewController_didFinishCroppingImage(controller, image);
}

void CaptureViewController::cropViewControllerDidCancel(ui::ViewController *controller)
{
    m_photo->cropViewControllerDidCancel(controller);
}
