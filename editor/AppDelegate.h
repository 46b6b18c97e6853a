#pragma once

#include "editor/CaptureViewController.h"
#include "editor/MainScreenFactories.h"
#include "platform/ui/PhoneWindow.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <memory>

// Starts the app: builds the window, the shared GL context and the main screen, empties the
// temporary folder, shows the window and configures the rating prompt and the social kit; then
// forwards the window's trips to and from the background to the main screen. Main thread.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // The store identifier the rating prompt opens the product page with.
    static const QString kAppStoreId;
    // The program's version, as the build names it.
    static const QString kVersion;

    // The main screen opens its tools and side screens through `factories`.
    explicit AppDelegate(MainScreenFactories factories = {});
    ~AppDelegate() override;

    void createMain();
    bool application_didFinishLaunchingWithOptions(
        QObject *application, const QVariantMap &launchOptions);
    bool application_openURL_sourceApplication_annotation(QObject *application, const QUrl &url,
        const QString &sourceApplication, const QVariant &annotation);
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    ui::PhoneWindow *window() const { return m_window.get(); }
    CaptureViewController *mainViewController() const { return m_mainViewController; }

protected:
    // Turns the window's minimising and restoring into background and foreground.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainScreenFactories m_factories;
    std::unique_ptr<ui::PhoneWindow> m_window;
    QPointer<CaptureViewController> m_mainViewController;
    bool m_inBackground = false;
};
