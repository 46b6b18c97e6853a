#include "canvas/RWCropView.h"
#include "platform/ui/ScrollView.h"
#include "tests/UserInput.h"
#include "tests/canvas/PhotoCropUser.h"

#include <QImage>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kNotch = 120;

struct DesktopCase {
    const char *name;
    // What the user does at a window point over the photo.
    std::function<void(QWidget *window, QPoint at)> act;
    double zoomScale;
    double degrees; // clockwise
};

} // namespace

// On the photo crop screen a mouse and a touchpad do what two fingers do: Ctrl + wheel and a
// touchpad's pinch zoom about the pointer between the scroll view's limits (1 to 20), Shift +
// wheel (15 degrees a notch) and a touchpad's turn rotate the photo, and a plain wheel does
// neither. The result follows: a zoom narrows the crop, a turn turns the picture.
TEST(PhotoCropWheelAndTouchpad, ZoomAboutThePointerAndRotateWithinTheFingersLimits)
{
    using userinput::nativeGesture;
    using userinput::wheelWindow;
    const DesktopCase cases[] = {
        {"plain wheel",
            [](QWidget *w, QPoint at) {
                wheelWindow(w, at, {0, kNotch});
            },
            1, 0},
        {"ctrl + wheel, a notch in",
            [](QWidget *w, QPoint at) {
                wheelWindow(w, at, {0, kNotch}, Qt::ControlModifier);
            },
            1.25, 0},
        {"ctrl + wheel, two notches in and one out",
            [](QWidget *w, QPoint at) {
                wheelWindow(w, at, {0, 2 * kNotch}, Qt::ControlModifier);
                wheelWindow(w, at, {0, -kNotch}, Qt::ControlModifier);
            },
            1.25, 0},
        {"ctrl + wheel, out from the whole photo",
            [](QWidget *w, QPoint at) {
                wheelWindow(w, at, {0, -kNotch}, Qt::ControlModifier);
            },
            1, 0},
        {"ctrl + wheel, far in",
            [](QWidget *w, QPoint at) {
                for (int i = 0; i < 20; ++i)
                    wheelWindow(w, at, {0, kNotch}, Qt::ControlModifier);
            },
            20, 0},
        {"touchpad pinch",
            [](QWidget *w, QPoint at) {
                nativeGesture(w, at, Qt::ZoomNativeGesture, {0.25, 0.2});
            },
            1.5, 0},
        {"touchpad pinch, far out",
            [](QWidget *w, QPoint at) {
                nativeGesture(w, at, Qt::ZoomNativeGesture, {-0.5, -0.5});
            },
            1, 0},
        {"touchpad pinch, far in",
            [](QWidget *w, QPoint at) {
                nativeGesture(w, at, Qt::ZoomNativeGesture, {10, 10});
            },
            20, 0},
        {"shift + wheel, a notch",
            [](QWidget *w, QPoint at) {
                wheelWindow(w, at, {0, kNotch}, Qt::ShiftModifier);
            },
            1, 15},
        {"shift + wheel, two notches back",
            [](QWidget *w, QPoint at) {
                wheelWindow(w, at, {0, -2 * kNotch}, Qt::ShiftModifier);
            },
            1, -30},
        {"touchpad turn",
            [](QWidget *w, QPoint at) {
                nativeGesture(w, at, Qt::RotateNativeGesture, {6, 4});
            },
            1, 10},
    };
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(Qt::white);
    for (const DesktopCase &c : cases) {
        SCOPED_TRACE(c.name);
        PhotoCropUser user(photo);
        RWCropView *view = user.view();
        ui::ScrollView *scroll = view->scrollView;
        const core::Rect area = view->cropRect();
        const core::Rect whole = view->zoomedCropRect();
        // Off the middle, so a zoom about the middle would move the photo under the pointer; on
        // a whole point, as the pointer stands.
        const QPointF pointer(
            QPoint(int(area.x() + area.width() * 0.3), int(area.y() + area.height() * 0.3)));
        const QPointF underPointer = scroll->pointToZoomingView(pointer);

        c.act(&user.window, user.windowPoint({pointer.x(), pointer.y()}));

        EXPECT_NEAR(scroll->zoomScale(), c.zoomScale, 1e-6);
        const QPointF stays = scroll->pointFromZoomingView(underPointer);
        EXPECT_NEAR(stays.x(), pointer.x(), 1) << "the photo keeps its place under the pointer";
        EXPECT_NEAR(stays.y(), pointer.y(), 1);
        EXPECT_NEAR(view->zoomedCropRect().width(), whole.width() / c.zoomScale, 1);
        EXPECT_NEAR(view->rotationAngle() * 180 / M_PI, c.degrees, 0.01);
    }
}
