/*
 * Drives the photo crop screen as a user would in tests. Either constructor builds the screen,
 * through the app's factory or directly from a UIImage, and then `show` must run: it sets
 * `screen`, which every tap helper and `view` read, wraps the screen in a navigation controller in
 * the phone window and waits until it is visible. The tap helpers find a bar item or handle and
 * tap it at window coordinates. `StandInCropDelegate` records what the screen reports, and
 * `croppedArrives` pumps events until that report has come.
 */
#include "tests/canvas/PhotoCropUser.h"

#include "app/AppFactories.h"
#include "canvas/RWCropRectView.h"
#include "canvas/RWCropView.h"
#include "canvas/RWCropViewController.h"
#include "editor/QKTabBar.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Toolbar.h"
#include "shared/NResizeControl.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

void StandInCropDelegate::cropViewController_didFinishCroppingImage(
    ui::ViewController *controller, const QImage &image)
{
    // Kept so a test can check that the report came from the screen it drives.
    reporter = controller;
    // Filling the optional is the signal `croppedArrives` waits for; a later finish overwrites it.
    cropped = image;
}

void StandInCropDelegate::cropViewControllerDidCancel(ui::ViewController *controller)
{
    reporter = controller;
    // Counted rather than flagged, so a test can tell one cancel from repeated ones; `cropped`
    // stays as it was.
    ++cancels;
}

PhotoCropUser::PhotoCropUser(const QImage &photo)
{
    // The cast yields null when the factory's screen is not an RWCropViewController, and the
    // expectation reports that.
    auto *made
        = qobject_cast<RWCropViewController *>(appFactories().photoCropScreen(photo, &delegate));
    EXPECT_NE(made, nullptr) << "the factory makes the photo crop screen";
    show(made);
}

PhotoCropUser::PhotoCropUser(const UIImage &photo)
{
    auto *made = new RWCropViewController;
    made->setDelegate(&delegate);
    made->setImage(photo);
    // The crop rectangle is the whole photo in the size the UIImage reports, which for a photo
    // with an orientation is the size as seen (200 x 300 for a stored 300 x 200 turned a quarter).
    made->setImageCropRect(core::Rect(0, 0, photo.size().width, photo.size().height));
    show(made);
}

void PhotoCropUser::show(RWCropViewController *crop)
{
    screen = crop;
    navigation = new ui::NavigationController(crop);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    // Tests may start tapping only once the screen is visible, so this waits for it.
    EXPECT_TRUE(testsupport::runEventsUntil([crop] { return crop->isVisible(); }));
}

RWCropView *PhotoCropUser::view() const
{
    return screen->cropView();
}

bool PhotoCropUser::tapToolbar(const QString &title)
{
    // The first item whose title matches is tapped; an unknown title fails the test and returns
    // false.
    for (ui::BarButtonItem *item : screen->toolbar()->findChildren<ui::BarButtonItem *>()) {
        if (item->title() == title)
            return userinput::tap(screen->toolbar()->buttonFor(item));
    }
    ADD_FAILURE() << "the toolbar has no item " << title.toStdString();
    return false;
}

bool PhotoCropUser::tapSizeButton()
{
    return tapBarItem(navigation->navigationBar(), screen->navigationItem()->rightBarButtonItem());
}

bool PhotoCropUser::chooseRatio(long long tag)
{
    // `&&` stops after a failed Constrains tap, so the ratio bar is tapped only once it has been
    // brought up.
    return tapToolbar(QStringLiteral("Constrains")) && tapItemBar(screen->ratioBar(), tag);
}

QPoint PhotoCropUser::handleCentre(NResizeControl *handle) const
{
    return handle->mapTo(&window, handle->rect().center());
}

bool PhotoCropUser::croppedArrives()
{
    // As long as the other large-photo waits: a 48-megapixel crop under the sanitizers on a
    // busy machine took longer than the default wait.
    return testsupport::runEventsUntil(
        [this] { return delegate.cropped.has_value() && !shownHUD(&window); }, 60000);
}

QPoint PhotoCropUser::windowPoint(core::Point viewPoint) const
{
    // Rounds the view point to whole pixels before mapping it into the window.
    return view()->mapTo(&window, QPointF(viewPoint.x, viewPoint.y).toPoint());
}

core::Rect PhotoCropUser::dragHandle(NResizeControl *handle, QPoint delta)
{
    userinput::Finger finger(handle, handle->rect().center());
    EXPECT_TRUE(finger.isDown());
    finger.moveBy(delta);
    // Read while the finger is still down, before lifting it can change the frame.
    const core::Rect held = view()->cropRectView->frame();
    finger.lift();
    return held;
}
