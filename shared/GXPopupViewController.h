#pragma once

#include <functional>

class QObject;
class QWidget;

namespace ui {
class ViewController;
}

// A presenter that wants to hear when its popup went away: onCancel runs after every
// dismissal. Presenters without it hear nothing.
class GXPopupPresenter {
public:
    virtual ~GXPopupPresenter() = default;
    virtual void onCancel(QObject *sender) = 0;
};

// Shows any view controller's view as a popup over its presenter's whole screen: a dimmed,
// tap-to-close overlay under the popup, which slides or fades in and out. The options and
// the state of the popup that is up are process-wide, shared by every presenter. Main thread.
//
// Animation types: 1 in from the bottom, out through the top; 2 in from the right, out
// through the left; 3 in from the bottom, out through the bottom; 5 in from the top, out
// through the top; 6 in from the top, out through the bottom; 4 and any other value fade.
class GXPopupViewController {
public:
    enum AnimationType {
        SlideBottomTop = 1,
        SlideRightLeft = 2,
        SlideBottomBottom = 3,
        Fade = 4,
        SlideTopTop = 5,
        SlideTopBottom = 6,
    };
    static constexpr int kSourceViewTag = 23941;
    static constexpr int kPopupViewTag = 23942;
    static constexpr int kBackgroundViewTag = 23943;
    static constexpr int kOverlayViewTag = 23945;
    static constexpr double kAnimationSeconds = 0.35;

    GXPopupViewController() = delete;

    // 0: dim to 0.5 with a shadow, centred. 1: no dimming, no shadow, resting on the bottom
    // edge. 2: dim to 0.9, no shadow, centred. Other values change nothing. Stays in force.
    static void setPopupOption(ui::ViewController *presenter, int option);

    // A tap outside the popup runs `tapOutside` when given (a popup that must be closed its
    // own way, say to put the options back), else the dismissal of its animation type.
    static void presentPopupViewController_animationType(ui::ViewController *presenter,
        ui::ViewController *popup, int animationType, std::function<void()> tapOutside = {});
    static void presentPopupView_animationType(ui::ViewController *presenter, QWidget *popupView,
        int animationType, std::function<void()> tapOutside = {});

    // Nothing happens unless a popup presented through presentPopupViewController_animationType
    // is up. The presenter's onCancel runs afterwards.
    static void dismissPopupViewControllerWithanimationType(
        ui::ViewController *presenter, int animationType);
    // With the type the popup came in with.
    static void dismissPopupViewController(ui::ViewController *presenter);
    static void dismissPopupViewControllerWithanimationTypeSlideBottomTop(
        ui::ViewController *presenter);
    static void dismissPopupViewControllerWithanimationTypeSlideRightLeft(
        ui::ViewController *presenter);
    static void dismissPopupViewControllerWithanimationTypeSlideBottomBottom(
        ui::ViewController *presenter);
    static void dismissPopupViewControllerWithanimationTypeFade(ui::ViewController *presenter);
    static void dismissPopupViewControllerWithanimationTypeSlideTopTop(
        ui::ViewController *presenter);
    static void dismissPopupViewControllerWithanimationTypeSlideTopBottom(
        ui::ViewController *presenter);

    // The view of the presenter's outermost parent controller: what the popup covers.
    static QWidget *topView(ui::ViewController *presenter);
    // Runs the presenter's own onCancel when it has one.
    static void onCancel(ui::ViewController *presenter, QObject *sender);

    static void slideViewIn_sourceView_overlayView_withAnimationType(
        QWidget *popupView, QWidget *sourceView, QWidget *overlayView, int animationType);
    static void slideViewOut_sourceView_overlayView_withAnimationType(
        QWidget *popupView, QWidget *sourceView, QWidget *overlayView, int animationType);
    static void fadeViewIn_sourceView_overlayView(
        QWidget *popupView, QWidget *sourceView, QWidget *overlayView);
    static void fadeViewOut_sourceView_overlayView(
        QWidget *popupView, QWidget *sourceView, QWidget *overlayView);

    // The process-wide state, for screens and tests that need to know it.
    static double dimAlpha();
    static bool hasShadow();
    static bool isPresented();
};
