#pragma once

#include "platform/ui/Device.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QWidget>

namespace ui {

// The phone's screen on the desktop: a fixed-size window of the device's size in points that
// shows one root view controller. The window made key last is where alerts, sheets and HUDs
// appear. Main thread only.
class PhoneWindow : public QWidget {
    Q_OBJECT
public:
    explicit PhoneWindow(const Device &device = Device::current(), QWidget *parent = nullptr);
    ~PhoneWindow() override;

    const Device &device() const { return m_device; }

    // Takes ownership of the controller; the previous root is deleted later.
    void setRootViewController(ViewController *controller);
    ViewController *rootViewController() const;

    // Shows the window and makes it the key window.
    void makeKeyAndVisible();
    static PhoneWindow *keyWindow();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showRoot();

    Device m_device;
    QPointer<ViewController> m_root;
    bool m_rootShown = false;
};

} // namespace ui
