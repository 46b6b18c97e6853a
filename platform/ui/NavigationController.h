#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

namespace ui {

class NavigationBar;

// A stack of screens under one navigation bar: push slides a screen in from the right, pop
// slides it out again. The controller owns the screens on its stack; a popped screen is
// deleted later. Main thread only.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController *root, QObject *parent = nullptr);
    ~NavigationController() override;

    NavigationBar *navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated);

    QList<ViewController *> viewControllers() const { return m_stack; }
    ViewController *topViewController() const { return m_stack.value(m_stack.size() - 1); }

    void pushViewController(ViewController *controller, bool animated);
    // Pops the top screen unless it is the root; returns it (deleted later) or null.
    ViewController *popViewController(bool animated);
    // Pops every screen above the root; returns them.
    QList<ViewController *> popToRootViewController(bool animated);

protected:
    void loadView() override;
    QList<ViewController *> appearanceChildren() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect contentRect() const;
    void layoutContent();
    // Replaces `from` (leaving) with `to` (arriving); forward is a push.
    void transition(ViewController *from, ViewController *to, bool forward, bool animated,
        QList<ViewController *> removed);

    QList<ViewController *> m_stack;
    // Guarded: the window may delete the view (and the bar in it) before this controller.
    QPointer<NavigationBar> m_bar;
    bool m_barHidden = false;
};

} // namespace ui
