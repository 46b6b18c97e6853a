/*
 * Builds the camera screen's only view: a QDCameraView sized to the device bounds, with fractional
 * points truncated. cameraView hands that view back through a cast, which holds because loadView
 * is where this controller sets its view.
 */
#include "screens/camera/CameraViewController.h"

#include "platform/ui/Device.h"
#include "screens/camera/QDCameraView.h"

CameraViewController::CameraViewController(QObject *parent)
    : ui::ViewController(parent)
{
}

QDCameraView *CameraViewController::cameraView()
{
    // The cast is unchecked and relies on loadView having set a QDCameraView.
    return static_cast<QDCameraView *>(view());
}

void CameraViewController::loadView()
{
    const core::Size screen = ui::Device::current().bounds;
    setView(new QDCameraView(
        QRect(0, 0, static_cast<int>(screen.width), static_cast<int>(screen.height))));
}

#include "moc_CameraViewController.cpp"
