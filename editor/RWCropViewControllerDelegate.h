#pragma once

class QImage;
namespace ui {
class ViewController;
}

// What the photo crop screen reports to whoever opened it: the cropped picture, or that the
// user cancelled.
class RWCropViewControllerDelegate {
public:
    virtual ~RWCropViewControllerDelegate() = default;
    virtual void cropViewController_didFinishCroppingImage(
        ui::ViewController *controller, const QImage &image)
        = 0;
    virtual void cropViewControllerDidCancel(ui::ViewController *controller) = 0;
};
