#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace ui {

class NavigationController;
class NavigationItem;

// A screen's controller: owns one view, built on first use (loadView, then viewDidLoad), and
// hears when the view will and did appear and disappear. Containers (the window, navigation
// controllers, presentations) own the controllers they show and tell them about appearance.
// A controller may present another one modally over the whole window. Main thread only.
class ViewController : public QObject {
    Q_OBJECT
public:
    enum class TransitionStyle { CoverVertical, CrossDissolve };

    explicit ViewController(QObject *parent = nullptr);
    ~ViewController() override;

    // The view, built on first use.
    QWidget *view();
    bool isViewLoaded() const { return !m_view.isNull(); }
    // True between did-appear and will-disappear.
    bool isVisible() const { return m_appearance == Appearance::Shown; }

    QString title() const { return m_title; }
    // Also the title of the navigation item.
    void setTitle(const QString &title);
    NavigationItem *navigationItem();

    ViewController *parentViewController() const { return m_parentController; }
    // The nearest navigation controller among the parents, or null.
    NavigationController *navigationController() const;

    // Shows `controller` over the whole window, taking ownership of it. The completion runs
    // after the presented view did appear. Ignored (with a warning) while this controller
    // already presents one.
    void presentViewController(
        ViewController *controller, bool animated, std::function<void()> completion = {});
    // Dismisses the controller this one presents, or, when it presents none, this controller
    // from its presenter. The dismissed controller is deleted later; the completion runs after
    // the presenter did appear again.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController *presentedViewController() const { return m_presented; }
    ViewController *presentingViewController() const { return m_presenting; }
    TransitionStyle modalTransitionStyle() const { return m_transitionStyle; }
    void setModalTransitionStyle(TransitionStyle style) { m_transitionStyle = style; }

    // Appearance transitions, run by containers: begin sends will-appear or will-disappear,
    // end sends the matching did-. Both reach the children the controller shows.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

protected:
    // Makes the view; the default is a plain widget of the device's screen size.
    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    // The children whose views show inside this one's, which share its appearance.
    virtual QList<ViewController *> appearanceChildren() const { return {}; }

    // For loadView: the view the controller owns from now on.
    void setView(QWidget *view);
    // For containers: makes `child` a child controller (owned by this one), or releases it.
    void adoptChild(ViewController *child);
    static void releaseChild(ViewController *child);

private:
    enum class Appearance { Hidden, Appearing, Shown, Disappearing };

    QPointer<QWidget> m_view;
    QString m_title;
    NavigationItem *m_navigationItem = nullptr;
    ViewController *m_parentController = nullptr;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    TransitionStyle m_transitionStyle = TransitionStyle::CoverVertical;
    Appearance m_appearance = Appearance::Hidden;
    bool m_animatedTransition = false;
    // Whether the presenter was on screen when this controller was presented over it.
    bool m_presenterWasShown = false;
    bool m_loading = false;
};

} // namespace ui
