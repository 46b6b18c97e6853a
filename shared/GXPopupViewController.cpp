/*
 * Shows a view as a popup over its presenter's outermost view: presentation builds a tagged
 * overlay that holds a dimming view, a dismiss button the size of the source view and the popup,
 * then slides or fades the popup in while the dimming rises. Dismissal finds the popup and overlay
 * again by their tags under the source view, animates them out and removes them in the animation's
 * completion, and calls the presenter's onCancel. One static PopupState, shared by every call,
 * carries the options, the presented flag, the popup's saved alpha and the last animation type.
 * setPopupOption has to run before presenting for its dimming, shadow and bottom placement to
 * apply.
 */
#include "shared/GXPopupViewController.h"

#include "platform/ui/Alpha.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/DimmingView.h"
#include "platform/ui/DropShadow.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewTag.h"

#include <QPointer>
#include <QWidget>

namespace {

// dimAlpha, noShadow and bottom are set together by setPopupOption; savedAlpha is the popup's
// alpha at presentation, which the fade-in returns it to; presented gates dismissal; animationType
// is what dismissPopupViewController reuses.
struct PopupState {
    float dimAlpha = 0.5f;
    bool noShadow = false;
    bool bottom = false;
    float savedAlpha = 0;
    bool presented = false;
    int animationType = 0;
};

// A function-local static, made on first use and kept for the life of the process, so every
// presenter reads and writes the same state.
PopupState &state()
{
    static PopupState popup;
    return popup;
}

// Types 4, 0 and any other number fade, the same split dismissalFor makes with its default.
bool slides(int type)
{
    return type == 1 || type == 2 || type == 3 || type == 5 || type == 6;
}

// The popup's centred place in the source view, and the sizes the slides start and end from.
struct Geometry {
    // Source size, popup size, and the top-left that centres the popup: a 320 x 568 source and a
    // 280 x 200 popup give cx 20, cy 184. Integer division truncates, so a 281 wide popup gives cx
    // 19.
    int sw, sh, pw, ph, cx, cy;
};

Geometry geometryOf(const QWidget *popupView, const QWidget *sourceView)
{
    const int sw = sourceView->width();
    const int sh = sourceView->height();
    const int pw = popupView->width();
    const int ph = popupView->height();
    return {sw, sh, pw, ph, (sw - pw) / 2, (sh - ph) / 2};
}

// The dimming view is looked up by tag rather than passed, so the animations need only the
// overlay; when it is not found they animate the popup alone.
QWidget *dimmingViewIn(QWidget *overlayView)
{
    return ui::viewWithTag(overlayView, GXPopupViewController::kBackgroundViewTag);
}

// True when a direct child of `parent` is a DropShadow cast by `popupView`; presentation checks it
// so that a popup does not get a second shadow.
bool hasDropShadow(QWidget *popupView, QWidget *parent)
{
    for (auto *shadow : parent->findChildren<ui::DropShadow *>(Qt::FindDirectChildrenOnly)) {
        if (shadow->caster() == popupView)
            return true;
    }
    return false;
}

// Takes the popup view out (its owner keeps it) and throws the overlay away.
void removePopup(QWidget *popupView, QWidget *overlayView)
{
    if (popupView) {
        popupView->hide();
        // Without this the popup, as a child of the overlay, would be deleted along with it.
        popupView->setParent(nullptr);
    }
    if (overlayView) {
        // Untagged at once, so a later popup never finds this one while it waits to go.
        ui::setTag(overlayView, 0);
        overlayView->hide();
        // The dimming view and the dismiss button are the overlay's children and go with it.
        overlayView->deleteLater();
    }
}

using Dismissal = void (*)(ui::ViewController *);

// The dismiss function for the dismiss button. Each one dismisses with its own fixed type, so a
// tap outside leaves the way the popup came in, whatever state().animationType holds later.
Dismissal dismissalFor(int type)
{
    switch (type) {
    case 1:
        return GXPopupViewController::dismissPopupViewControllerWithanimationTypeSlideBottomTop;
    case 2:
        return GXPopupViewController::dismissPopupViewControllerWithanimationTypeSlideRightLeft;
    case 3:
        return GXPopupViewController::dismissPopupViewControllerWithanimationTypeSlideBottomBottom;
    case 5:
        return GXPopupViewController::dismissPopupViewControllerWithanimationTypeSlideTopTop;
    case 6:
        return GXPopupViewController::dismissPopupViewControllerWithanimationTypeSlideTopBottom;
    default:
        return GXPopupViewController::dismissPopupViewControllerWithanimationTypeFade;
    }
}

} // namespace

// The presenter is not used. Each option rewrites the three look fields at once and carries
// savedAlpha, presented and animationType over; option 1, for example, gives dimAlpha 0, noShadow
// true and bottom true.
void GXPopupViewController::setPopupOption(ui::ViewController *, int option)
{
    PopupState &popup = state();
    switch (option) {
    case 0:
        popup = {0.5f, false, false, popup.savedAlpha, popup.presented, popup.animationType};
        break;
    case 1:
        popup = {0.0f, true, true, popup.savedAlpha, popup.presented, popup.animationType};
        break;
    case 2:
        popup = {0.9f, true, false, popup.savedAlpha, popup.presented, popup.animationType};
        break;
    default:
        break;
    }
}

void GXPopupViewController::presentPopupViewController_animationType(ui::ViewController *presenter,
    ui::ViewController *popup, int animationType, std::function<void()> tapOutside)
{
    // Read before anything else, because the fade-in sets the view's alpha to 0 and animates it
    // back to this value.
    state().savedAlpha = float(ui::alpha(popup->view()));
    state().presented = true;
    presentPopupView_animationType(presenter, popup->view(), animationType, std::move(tapOutside));
}

void GXPopupViewController::presentPopupView_animationType(ui::ViewController *presenter,
    QWidget *popupView, int animationType, std::function<void()> tapOutside)
{
    QWidget *sourceView = topView(presenter);
    if (!sourceView || !popupView)
        return;
    // Both tags are set before the check below, so a popup that returns early is still tagged.
    ui::setTag(sourceView, kSourceViewTag);
    ui::setTag(popupView, kPopupViewTag);
    // A popup already placed directly in the source view is left where it is, with no overlay.
    if (popupView->parentWidget() == sourceView)
        return;

    // Siblings stack in creation order, so the dismiss button lies over the dimming view and the
    // popup, reparented last, lies over the button; a tap that misses the popup lands on the
    // button.
    auto *overlayView = new QWidget(sourceView);
    overlayView->setGeometry(sourceView->rect());
    ui::setTag(overlayView, kOverlayViewTag);
    auto *dimmingView = new ui::DimmingView(overlayView);
    ui::setTag(dimmingView, kBackgroundViewTag);
    // Starts transparent so the in-animation can raise it to dimAlpha.
    ui::setAlpha(dimmingView, 0);
    auto *dismissButton = new ui::Button(overlayView);
    dismissButton->setGeometry(sourceView->rect());
    popupView->setParent(overlayView);
    popupView->show();
    // noShadow is read only here, so an option set while a popup is up does not add or remove its
    // shadow.
    if (!state().noShadow && !hasDropShadow(popupView, overlayView))
        new ui::DropShadow(popupView, QPointF(5, 5), 5, 0.5);
    overlayView->show();
    // Puts the overlay above the source view's other children.
    overlayView->raise();

    state().animationType = animationType;
    // A QPointer, so the button never dismisses through a presenter that has been destroyed while
    // the popup was up.
    QPointer<ui::ViewController> dismisser(presenter);
    const Dismissal dismissal = dismissalFor(animationType);
    QObject::connect(dismissButton, &ui::Button::clicked, dismissButton,
        [dismisser, dismissal, tapOutside = std::move(tapOutside)] {
            if (tapOutside)
                tapOutside();
            else if (dismisser)
                dismissal(dismisser);
        });
    if (slides(animationType))
        slideViewIn_sourceView_overlayView_withAnimationType(
            popupView, sourceView, overlayView, animationType);
    else
        fadeViewIn_sourceView_overlayView(popupView, sourceView, overlayView);
}

void GXPopupViewController::dismissPopupViewControllerWithanimationType(
    ui::ViewController *presenter, int animationType)
{
    if (!state().presented)
        return;
    // Cleared before the animation starts, so a second dismissal during the out-animation returns
    // at once.
    state().presented = false;
    QWidget *sourceView = topView(presenter);
    QWidget *popupView = ui::viewWithTag(sourceView, kPopupViewTag);
    QWidget *overlayView = ui::viewWithTag(sourceView, kOverlayViewTag);
    // When either view cannot be found, nothing animates, but presented is still cleared and
    // onCancel still runs.
    if (popupView && overlayView) {
        if (slides(animationType))
            slideViewOut_sourceView_overlayView_withAnimationType(
                popupView, sourceView, overlayView, animationType);
        else
            fadeViewOut_sourceView_overlayView(popupView, sourceView, overlayView);
    }
    // Runs at once, while the out-animation is still going, not when it ends.
    onCancel(presenter, nullptr);
}

void GXPopupViewController::dismissPopupViewController(ui::ViewController *presenter)
{
    // Before any presentation the stored type is 0, which fades.
    dismissPopupViewControllerWithanimationType(presenter, state().animationType);
}

void GXPopupViewController::dismissPopupViewControllerWithanimationTypeSlideBottomTop(
    ui::ViewController *presenter)
{
    dismissPopupViewControllerWithanimationType(presenter, SlideBottomTop);
}

void GXPopupViewController::dismissPopupViewControllerWithanimationTypeSlideRightLeft(
    ui::ViewController *presenter)
{
    dismissPopupViewControllerWithanimationType(presenter, SlideRightLeft);
}

void GXPopupViewController::dismissPopupViewControllerWithanimationTypeSlideBottomBottom(
    ui::ViewController *presenter)
{
    dismissPopupViewControllerWithanimationType(presenter, SlideBottomBottom);
}

void GXPopupViewController::dismissPopupViewControllerWithanimationTypeFade(
    ui::ViewController *presenter)
{
    dismissPopupViewControllerWithanimationType(presenter, Fade);
}

void GXPopupViewController::dismissPopupViewControllerWithanimationTypeSlideTopTop(
    ui::ViewController *presenter)
{
    dismissPopupViewControllerWithanimationType(presenter, SlideTopTop);
}

void GXPopupViewController::dismissPopupViewControllerWithanimationTypeSlideTopBottom(
    ui::ViewController *presenter)
{
    dismissPopupViewControllerWithanimationType(presenter, SlideTopBottom);
}

QWidget *GXPopupViewController::topView(ui::ViewController *presenter)
{
    if (!presenter)
        return nullptr;
    ui::ViewController *top = presenter;
    // Climbs the parent chain to the outermost controller.
    while (top->parentViewController())
        top = top->parentViewController();
    return top->view();
}

void GXPopupViewController::onCancel(ui::ViewController *presenter, QObject *sender)
{
    // Presenters that are not GXPopupPresenter are skipped; dismissal passes a null sender.
    if (auto *hook = dynamic_cast<GXPopupPresenter *>(presenter))
        hook->onCancel(sender);
}

void GXPopupViewController::slideViewIn_sourceView_overlayView_withAnimationType(
    QWidget *popupView, QWidget *sourceView, QWidget *overlayView, int animationType)
{
    const Geometry g = geometryOf(popupView, sourceView);
    // The default start is type 2's: just past the right edge, centred vertically. Types 1 and 3
    // start just below the bottom, 5 and 6 one popup height above the top.
    QPoint start(g.sw, g.cy);
    if (animationType == 1 || animationType == 3)
        start = QPoint(g.cx, g.sh);
    else if (animationType == 5 || animationType == 6)
        start = QPoint(g.cx, -g.ph);
    // With the bottom option the popup rests on the bottom edge: a 568 high source and a 200 high
    // popup give y 368.
    const QPoint end(g.cx, state().bottom ? g.sh - g.ph : g.cy);
    popupView->setGeometry(QRect(start, popupView->size()));
    std::vector<ui::AnimationChange> changes{
        ui::AnimationChange::frame(popupView, QRect(end, popupView->size()))};
    if (QWidget *dimmingView = dimmingViewIn(overlayView))
        changes.push_back(ui::AnimationChange::alpha(dimmingView, state().dimAlpha));
    ui::Animation::animate(kAnimationSeconds, changes, {}, ui::Animation::Curve::EaseOut);
}

void GXPopupViewController::slideViewOut_sourceView_overlayView_withAnimationType(
    QWidget *popupView, QWidget *sourceView, QWidget *overlayView, int animationType)
{
    const Geometry g = geometryOf(popupView, sourceView);
    // The default end is type 2's: one popup width past the left edge at the current y. Types 1
    // and 5 leave above the top, 3 and 6 below the bottom.
    QPoint end(-g.pw, popupView->y());
    if (animationType == 1 || animationType == 5)
        end = QPoint(g.cx, -g.ph);
    else if (animationType == 3 || animationType == 6)
        end = QPoint(g.cx, g.sh);
    std::vector<ui::AnimationChange> changes{
        ui::AnimationChange::frame(popupView, QRect(end, popupView->size()))};
    if (QWidget *dimmingView = dimmingViewIn(overlayView))
        changes.push_back(ui::AnimationChange::alpha(dimmingView, 0));
    // Guarded pointers, because either widget may be deleted before the animation ends;
    // removePopup skips null ones.
    QPointer<QWidget> popup(popupView);
    QPointer<QWidget> overlay(overlayView);
    ui::Animation::animate(
        kAnimationSeconds, changes, [popup, overlay](bool) { removePopup(popup, overlay); },
        ui::Animation::Curve::EaseIn);
}

void GXPopupViewController::fadeViewIn_sourceView_overlayView(
    QWidget *popupView, QWidget *sourceView, QWidget *overlayView)
{
    const Geometry g = geometryOf(popupView, sourceView);
    // Always centred; the bottom option affects slides only.
    popupView->setGeometry(QRect(QPoint(g.cx, g.cy), popupView->size()));
    ui::setAlpha(popupView, 0);
    std::vector<ui::AnimationChange> changes{
        ui::AnimationChange::alpha(popupView, state().savedAlpha)};
    if (QWidget *dimmingView = dimmingViewIn(overlayView))
        changes.push_back(ui::AnimationChange::alpha(dimmingView, state().dimAlpha));
    ui::Animation::animate(kAnimationSeconds, changes);
}

void GXPopupViewController::fadeViewOut_sourceView_overlayView(
    QWidget *popupView, QWidget *, QWidget *overlayView)
{
    std::vector<ui::AnimationChange> changes{ui::AnimationChange::alpha(popupView, 0)};
    if (QWidget *dimmingView = dimmingViewIn(overlayView))
        changes.push_back(ui::AnimationChange::alpha(dimmingView, 0));
    QPointer<QWidget> popup(popupView);
    QPointer<QWidget> overlay(overlayView);
    ui::Animation::animate(
        kAnimationSeconds, changes, [popup, overlay](bool) { removePopup(popup, overlay); });
}

// These report the options and the flag as stored: hasShadow does not look for a shadow that is
// actually on screen.
double GXPopupViewController::dimAlpha()
{
    return state().dimAlpha;
}

bool GXPopupViewController::hasShadow()
{
    return !state().noShadow;
}

bool GXPopupViewController::isPresented()
{
    return state().presented;
}
