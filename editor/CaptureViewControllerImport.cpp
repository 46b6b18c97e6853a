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
    // Setting m_tempshare to 0 marks the shared sheet's reports as import reports, so
    // didClickOnImageIndex sends them to ImportFlow until share() sets it to 1.
    m_tempshare = 0;
    m_flows.importFlow().open();
}

void CaptureViewController::didClickOnImageIndex(int index)
{
    // Only the value 1, which share() sets, routes a picked index to ShareFlow; 0 from open() or
    // any other value routes it to ImportFlow.
    if (m_tempshare == 1)
        m_flows.shareFlow().didClickOnImageIndex(index);
    else
        m_flows.importFlow().didClickOnImageIndex(index);
}

// Cancelling reaches neither flow and leaves m_tempshare as the last open() or share() set it.
void CaptureViewController::didClickOnCancelButton() { }

void CaptureViewController::onCamera()
{
    m_flows.importFlow().onCamera();
}

void CaptureViewController::onLibrary()
{
    m_flows.importFlow().onLibrary();
}

// Taking a photo and the crop screen's reports go to PhotoFlow, while the other import members
// here go to ImportFlow.
void CaptureViewController::onPhoto()
{
    m_flows.photoFlow().onPhoto();
}

void CaptureViewController::onqddone(const QUrl &url)
{
    m_flows.importFlow().onqddone(url);
}

void CaptureViewController::onqdcancel()
{
    m_flows.importFlow().onqdcancel();
}

void CaptureViewController::browseEntireLibrary()
{
    m_flows.importFlow().browseEntireLibrary();
}

void CaptureViewController::browseCameraRoll()
{
    m_flows.importFlow().browseCameraRoll();
}

void CaptureViewController::presentPhotoPickerForGroupWithURL(const QUrl &group)
{
    m_flows.importFlow().presentPhotoPickerForGroupWithURL(group);
}

void CaptureViewController::imagePickerController_didFinishPickingMediaWithInfo(
    ui::ImagePickerController *picker, const QVariantMap &info)
{
    m_flows.importFlow().imagePickerController_didFinishPickingMediaWithInfo(picker, info);
}

void CaptureViewController::imagePickerControllerDidCancel(ui::ImagePickerController *picker)
{
    m_flows.importFlow().imagePickerControllerDidCancel(picker);
}

void CaptureViewController::cropViewController_didFinishCroppingImage(
    ui::ViewController *controller, const QImage &image)
{
    m_flows.photoFlow().cropViewController_didFinishCroppingImage(controller, image);
}

void CaptureViewController::cropViewControllerDidCancel(ui::ViewController *controller)
{
    m_flows.photoFlow().cropViewControllerDidCancel(controller);
}
