/*
 * Manages a screen's lazily built view and drives its will/did appearance callbacks, passing them
 * on to its appearance children, and runs modal presentation. Presenting reparents the presented
 * view into the window, starts both controllers' transitions, animates the view in and ends the
 * transitions in the animation's completion; dismissing runs the reverse and deletes the dismissed
 * controller later. m_presented and m_presenting link the two sides, and m_presenterWasShown on
 * the presented controller records whether the presenter needs appearance calls of its own.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/AddedViews.h"
#include "platform/ui/Alpha.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/UiLog.h"

#include <QWidget>

namespace ui {

namespace {

constexpr double kPresentSeconds = 0.3;

} // namespace

ViewController::ViewController(QObject *parent)
    : QObject(parent)
{
    keepAddedViewsShown();
}

ViewController::~ViewController()
{
    // The view is a widget under a window rather than a child of this QObject, so it is deleted
    // explicitly; the QPointer is null if the view is already gone.
    delete m_view.data();
}

QWidget *ViewController::view()
{
    if (!m_view && !m_loading) {
        // A view asked for while it is being made (from viewDidLoad) is the one just set.
        m_loading = true;
        loadView();
        // A loadView that sets no view still leaves a plain widget, so viewDidLoad finds a view.
        if (!m_view)
            setView(new QWidget);
        viewDidLoad();
        m_loading = false;
    }
    return m_view;
}

void ViewController::loadView()
{
    auto *widget = new QWidget;
    const core::Size bounds = Device::current().bounds;
    widget->resize(int(bounds.width), int(bounds.height));
    setView(widget);
}

void ViewController::setView(QWidget *view)
{
    // Replacing the view deletes the old one; passing the current view again keeps it.
    if (m_view && m_view != view)
        delete m_view.data();
    m_view = view;
}

void ViewController::setTitle(const QString &title)
{
    m_title = title;
    navigationItem()->setTitle(title);
}

NavigationItem *ViewController::navigationItem()
{
    // Made on first use with the current title, and owned by this controller as a QObject child.
    if (!m_navigationItem)
        m_navigationItem = new NavigationItem(m_title, this);
    return m_navigationItem;
}

NavigationController *ViewController::navigationController() const
{
    for (ViewController *parent = m_parentController; parent; parent = parent->m_parentController) {
        if (auto *navigation = qobject_cast<NavigationController *>(parent))
            return navigation;
    }
    return nullptr;
}

void ViewController::adoptChild(ViewController *child)
{
    child->setParent(this);
    child->m_parentController = this;
}

void ViewController::releaseChild(ViewController *child)
{
    // Only the parent link is cleared; the QObject parent set by adoptChild, and with it
    // ownership, stays.
    child->m_parentController = nullptr;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    m_animatedTransition = animated;
    if (appearing) {
        m_appearance = Appearance::Appearing;
        // Loads the view first, so viewWillAppear finds it built.
        view();
        viewWillAppear(animated);
    } else {
        m_appearance = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    for (ViewController *child : appearanceChildren())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    // Only a transition in progress completes; on a Shown or Hidden controller this sends nothing
    // for the controller itself, yet it still reaches the children.
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Shown;
        viewDidAppear(m_animatedTransition);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Hidden;
        viewDidDisappear(m_animatedTransition);
    }
    for (ViewController *child : appearanceChildren())
        child->endAppearanceTransition();
}

void ViewController::presentViewController(
    ViewController *controller, bool animated, std::function<void()> completion)
{
    if (!controller || controller == this)
        return;
    if (m_presented) {
        qCWarning(lcUi, "a controller is already presented; the new presentation is ignored");
        return;
    }
    QWidget *host = view()->window();
    controller->setParent(this);
    controller->m_presenting = this;
    m_presented = controller;

    // A hidden presenter gets no appearance calls now, and the flag stored on the presented
    // controller keeps the dismissal from sending them either.
    const bool presenterShown = m_appearance != Appearance::Hidden;
    controller->m_presenterWasShown = presenterShown;
    controller->beginAppearanceTransition(true, animated);
    if (presenterShown)
        beginAppearanceTransition(false, animated);

    QWidget *presentedView = controller->view();
    presentedView->setParent(host);
    const QRect end = host->rect();
    std::vector<AnimationChange> changes;
    if (controller->m_transitionStyle == TransitionStyle::CrossDissolve) {
        presentedView->setGeometry(end);
        setAlpha(presentedView, 0);
        changes.push_back(AnimationChange::alpha(presentedView, 1));
    } else {
        // Cover-vertical starts one full window height below and slides up to fill the window.
        presentedView->setGeometry(end.translated(0, end.height()));
        changes.push_back(AnimationChange::frame(presentedView, end));
    }
    presentedView->show();
    presentedView->raise();

    // Either controller may be deleted before the animation finishes, so the completion checks
    // guarded pointers.
    QPointer<ViewController> self = this;
    QPointer<ViewController> presented = controller;
    Animation::animate(animated ? kPresentSeconds : 0, std::move(changes),
        [self, presented, presenterShown, completion = std::move(completion)](bool) {
            if (self && presenterShown)
                self->endAppearanceTransition();
            if (presented)
                presented->endAppearanceTransition();
            if (completion)
                completion();
        });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    if (!m_presented) {
        // Called on a presented controller that presents nothing, this dismisses that controller
        // itself through its presenter.
        if (m_presenting)
            m_presenting->dismissViewController(animated, std::move(completion));
        return;
    }
    // A controller presented by the dismissed one goes with it.
    QPointer<ViewController> dismissed = m_presented.data();
    // Cleared at once, so this controller can present again before the dismissal animation ends.
    m_presented = nullptr;
    QWidget *dismissedView = dismissed->view();
    const bool presenterShown = dismissed->m_presenterWasShown;
    dismissed->beginAppearanceTransition(false, animated);
    if (presenterShown)
        beginAppearanceTransition(true, animated);

    std::vector<AnimationChange> changes;
    if (dismissed->m_transitionStyle == TransitionStyle::CrossDissolve)
        changes.push_back(AnimationChange::alpha(dismissedView, 0));
    else
        changes.push_back(AnimationChange::frame(
            dismissedView, dismissedView->geometry().translated(0, dismissedView->height())));

    QPointer<ViewController> self = this;
    Animation::animate(animated ? kPresentSeconds : 0, std::move(changes),
        [self, dismissed, presenterShown, completion = std::move(completion)](bool) {
            if (dismissed) {
                dismissed->endAppearanceTransition();
                if (dismissed->m_view)
                    dismissed->m_view->hide();
                dismissed->m_presenting = nullptr;
                dismissed->deleteLater();
            }
            if (self && presenterShown)
                self->endAppearanceTransition();
            if (completion)
                completion();
        });
}

} // namespace ui

#include "moc_ViewController.cpp"
