/*
 * Provides a fixed-size top-level window of the device's bounds that hosts one root view
 * controller. It also tracks the key window through a process-wide guarded pointer. The root's
 * view always fills the window. Appearance calls reach the root once, when both a root is set and
 * the window is shown, whichever happens last.
 */
#include "platform/ui/PhoneWindow.h"

#include "platform/ui/AddedViews.h"
#include "platform/ui/ViewController.h"

namespace ui {

namespace {

QPointer<PhoneWindow> &keyWindowPointer()
{
    // The guarded pointer becomes null when the key window is destroyed, so keyWindow then returns
    // null.
    static QPointer<PhoneWindow> window;
    return window;
}

} // namespace

PhoneWindow::PhoneWindow(const Device &device, QWidget *parent)
    : QWidget(parent)
    , m_device(device)
{
    keepAddedViewsShown();
    setFixedSize(int(device.bounds.width), int(device.bounds.height));
    setWindowTitle(QStringLiteral("Reelhue"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    // The first window made becomes key; later ones become key only through makeKeyAndVisible.
    if (!keyWindowPointer())
        keyWindowPointer() = this;
}

PhoneWindow::~PhoneWindow()
{
    delete m_root.data();
}

void PhoneWindow::setRootViewController(ViewController *controller)
{
    if (controller == m_root)
        return;
    if (m_root) {
        // The old root gets disappearance calls only if it had been told it appeared.
        if (m_rootShown) {
            m_root->beginAppearanceTransition(false, false);
            m_root->endAppearanceTransition();
        }
        m_root->view()->hide();
        m_root->deleteLater();
    }
    m_root = controller;
    m_rootShown = false;
    if (!controller)
        return;
    controller->setParent(this);
    QWidget *view = controller->view();
    view->setParent(this);
    view->setGeometry(rect());
    view->show();
    // Lowering keeps the root below views added to the window later, such as overlays.
    view->lower();
    // A hidden window waits for showEvent to call showRoot.
    if (isVisible())
        showRoot();
}

ViewController *PhoneWindow::rootViewController() const
{
    return m_root;
}

void PhoneWindow::showRoot()
{
    // m_rootShown keeps the root from receiving a second appearance before it is replaced.
    if (!m_root || m_rootShown)
        return;
    m_rootShown = true;
    m_root->beginAppearanceTransition(true, false);
    m_root->endAppearanceTransition();
}

void PhoneWindow::makeKeyAndVisible()
{
    keyWindowPointer() = this;
    show();
}

PhoneWindow *PhoneWindow::keyWindow()
{
    return keyWindowPointer();
}

void PhoneWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showRoot();
}

void PhoneWindow::resizeEvent(QResizeEvent *)
{
    if (m_root)
        m_root->view()->setGeometry(rect());
}

} // namespace ui

#include "moc_PhoneWindow.cpp"
