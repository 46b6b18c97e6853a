#pragma once

#include "editor/RWCropViewControllerDelegate.h"
#include "platform/core/Geometry.h"
#include "platform/ui/PhoneWindow.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

class NResizeControl;
class RWCropView;
class RWCropViewController;
class UIImage;

namespace ui {
class NavigationController;
}

// Hears what the photo crop screen reports.
class StandInCropDelegate : public RWCropViewControllerDelegate {
public:
    void cropViewController_didFinishCroppingImage(
        ui::ViewController *controller, const QImage &image) override;
    void cropViewControllerDidCancel(ui::ViewController *controller) override;

    std::optional<QImage> cropped;
    int cancels = 0;
    ui::ViewController *reporter = nullptr;
};

// The photo crop screen in a phone window on a navigation stack, worked as a user works it:
// every touch goes to the window at window coordinates.
class PhotoCropUser {
public:
    // The screen the app's factory makes for `photo`.
    explicit PhotoCropUser(const QImage &photo);
    // A screen made here for a photo that carries an orientation, with the whole photo as its
    // crop rectangle.
    explicit PhotoCropUser(const UIImage &photo);

    RWCropView *view() const;
    // Taps the toolbar's item titled `title` ("Cancel", "Constrains", "Choose").
    bool tapToolbar(const QString &title);
    // Taps the navigation bar's output-size button.
    bool tapSizeButton();
    // Brings up the ratio bar and taps its entry with `tag`.
    bool chooseRatio(long long tag);
    // The centre of a handle in window coordinates.
    QPoint handleCentre(NResizeControl *handle) const;
    // Drags a handle by `delta` and lifts the finger; the crop rectangle's frame just before
    // the finger lifted.
    core::Rect dragHandle(NResizeControl *handle, QPoint delta);
    // A point of the crop view in window coordinates.
    QPoint windowPoint(core::Point viewPoint) const;
    // Waits until the screen has reported its crop, made in the background, and its busy sign
    // has gone; whether both happened.
    bool croppedArrives();

    StandInCropDelegate delegate;
    ui::PhoneWindow window;
    ui::NavigationController *navigation = nullptr;
    RWCropViewController *screen = nullptr;

private:
    void show(RWCropViewController *crop);
};
