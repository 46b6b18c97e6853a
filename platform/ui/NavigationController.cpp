/*
 * Keeps a stack of child view controllers whose top screen fills the area below a NavigationBar,
 * and keeps the bar's item stack one-for-one with the screens. Before the view is loaded, push and
 * pop only edit m_stack. loadView then builds the bar from the whole stack and shows the top
 * screen. Once loaded, every change goes through transition, which slides the views, sends
 * appearance calls and deletes removed screens after the animation.
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/BackgroundColor.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"

#include <QEvent>
#include <QWidget>

namespace ui {

namespace {

constexpr double kSlideSeconds = 0.3;

} // namespace

NavigationController::NavigationController(ViewController *root, QObject *parent)
    : ViewController(parent)
{
    if (root) {
        // The root becomes a child of this controller and stays at index 0; pops never remove it.
        adoptChild(root);
        m_stack.append(root);
    }
}

NavigationController::~NavigationController()
{
    // The bar shows the screens' items; it goes first so it never sees them half-destroyed.
    delete m_bar.data();
}

void NavigationController::loadView()
{
    ViewController::loadView();
    QWidget *container = view();
    // Opaque, so a translucent bar shows this and never the screen the stack is presented over.
    setBackgroundColor(container, Qt::black);
    m_bar = new NavigationBar(container);
    // The bar's back button pops through this controller, so the screens and the bar's items
    // change together.
    m_bar->setBackHandler([this] { popViewController(true); });
    // Items are pushed without animation, in stack order, so the bar's back item matches the
    // screen below the top.
    for (ViewController *controller : std::as_const(m_stack))
        m_bar->pushNavigationItem(controller->navigationItem(), false);
    // Only the top screen's view is put into the container; views below it are reparented when a
    // pop brings them back.
    if (ViewController *top = topViewController()) {
        top->view()->setParent(container);
        top->view()->show();
    }
    m_bar->raise();
    // The filter relays out the bar and top screen whenever the container is resized.
    container->installEventFilter(this);
    layoutContent();
}

NavigationBar *NavigationController::navigationBar()
{
    // The bar is made in loadView; view() is called here for that effect, so the result is not
    // null.
    view();
    return m_bar;
}

QList<ViewController *> NavigationController::appearanceChildren() const
{
    if (ViewController *top = topViewController())
        return {top};
    return {};
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Resize)
        layoutContent();
    return ViewController::eventFilter(watched, event);
}

QRect NavigationController::contentRect() const
{
    const QRect all = const_cast<NavigationController *>(this)->view()->rect();
    // Example: a 320×568 view gives a content rect of (0, 44, 320, 524) while the bar is shown,
    // and all of it while the bar is hidden.
    return m_barHidden ? all : all.adjusted(0, NavigationBar::kHeight, 0, 0);
}

void NavigationController::layoutContent()
{
    m_bar->setGeometry(0, 0, view()->width(), NavigationBar::kHeight);
    m_bar->setVisible(!m_barHidden);
    if (ViewController *top = topViewController())
        top->view()->setGeometry(contentRect());
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated);
    m_barHidden = hidden;
    if (isViewLoaded())
        layoutContent();
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    // Null and already stacked controllers are ignored, so a screen is on the stack at most once.
    if (!controller || m_stack.contains(controller))
        return;
    ViewController *from = topViewController();
    adoptChild(controller);
    m_stack.append(controller);
    // An unloaded controller only records the push; loadView will show it if it is still on top.
    if (!isViewLoaded())
        return;
    // The pushed screen's view is loaded before its item goes to the bar and before it is slid in.
    controller->view();
    m_bar->pushNavigationItem(controller->navigationItem(), animated);
    transition(from, controller, true, animated, {});
}

ViewController *NavigationController::popViewController(bool animated)
{
    // The root is never popped.
    if (m_stack.size() < 2)
        return nullptr;
    ViewController *popped = m_stack.takeLast();
    // With no view there is nothing to animate, so the screen is released and deleted at once.
    if (!isViewLoaded()) {
        releaseChild(popped);
        popped->deleteLater();
        return popped;
    }
    m_bar->popNavigationItem(animated);
    transition(popped, topViewController(), false, animated, {popped});
    return popped;
}

QList<ViewController *> NavigationController::popToRootViewController(bool animated)
{
    if (m_stack.size() < 2)
        return {};
    ViewController *from = topViewController();
    QList<ViewController *> removed = m_stack.mid(1);
    // Keeps only the root on the stack.
    m_stack = m_stack.mid(0, 1);
    if (!isViewLoaded()) {
        for (ViewController *controller : removed) {
            releaseChild(controller);
            controller->deleteLater();
        }
        return removed;
    }
    // One bar pop per removed screen keeps the bar's item stack equal in length to m_stack.
    for (int i = 0; i < removed.size(); ++i)
        m_bar->popNavigationItem(animated);
    transition(from, topViewController(), false, animated, removed);
    return removed;
}

void NavigationController::transition(ViewController *from, ViewController *to, bool forward,
    bool animated, QList<ViewController *> removed)
{
    // Appearance reaches the screens only while the navigation controller itself is shown.
    const bool shown = isVisible();
    if (shown) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    const QRect content = contentRect();
    QWidget *toView = to->view();
    toView->setParent(view());
    // Example with content width 320: on a push the arriving view starts at +320 and the leaving
    // view ends at -106. On a pop the arriving view starts at -106 and the leaving view slides out
    // to +320.
    toView->setGeometry(content.translated(forward ? content.width() : -content.width() / 3, 0));
    toView->show();
    // On a push the new view is raised above the old one; the bar is raised last so it stays above
    // both.
    if (forward)
        toView->raise();
    m_bar->raise();
    std::vector<AnimationChange> changes{AnimationChange::frame(toView, content)};
    if (from)
        changes.push_back(AnimationChange::frame(
            from->view(), content.translated(forward ? -content.width() / 3 : content.width(), 0)));

    // These guards let the completion skip controllers deleted during the slide; removed screens
    // are released and deleted only after it ends.
    QPointer<ViewController> leaving = from;
    QPointer<ViewController> arriving = to;
    QList<QPointer<ViewController>> gone(removed.begin(), removed.end());
    Animation::animate(
        animated ? kSlideSeconds : 0, std::move(changes), [leaving, arriving, shown, gone](bool) {
            if (leaving) {
                leaving->view()->hide();
                if (shown)
                    leaving->endAppearanceTransition();
            }
            if (arriving && shown)
                arriving->endAppearanceTransition();
            for (const QPointer<ViewController> &controller : gone) {
                if (controller) {
                    releaseChild(controller);
                    controller->deleteLater();
                }
            }
        });
}

} // namespace ui

#include "moc_NavigationController.cpp"
