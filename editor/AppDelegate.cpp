/*
 * Starts the app and tracks its trips to and from the background. Launch builds the window, the
 * shared GL context, the optional promotions and the main screen, in that order. It then clears
 * temporary files, shows the window and configures the rating prompt and the social kit.
 * Afterwards, the filter on the window turns minimise and restore changes into one background or
 * foreground call on the main screen per transition.
 */
#include "editor/AppDelegate.h"

#include "editor/CaptureViewController.h"
#include "engine/SharedGlContext.h"
#include "platform/core/ConsoleLog.h"
#include "platform/core/HeapRelease.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/RatingPrompt.h"
#include "platform/ui/SocialKit.h"

#include <QEvent>

const QString AppDelegate::kAppStoreId = QStringLiteral("1490000001");
const QString AppDelegate::kVersion = QStringLiteral(REELHUE_VERSION);

AppDelegate::AppDelegate(MainScreenFactories factories)
    : m_factories(std::move(factories))
{
}

// The window owns the main screen; it goes first so the screen never outlives its window.
AppDelegate::~AppDelegate() = default;

void AppDelegate::createMain()
{
    m_mainViewController = new CaptureViewController(m_factories);
}

bool AppDelegate::application_didFinishLaunchingWithOptions(
    QObject *application, const QVariantMap &launchOptions)
{
    // Runs first, before the window or any GL resource is allocated.
    core::mapLargeBlocksApart();
    m_window = std::make_unique<ui::PhoneWindow>();
    // Installing the filter lets eventFilter see the window's state changes.
    m_window->installEventFilter(this);
    // Before anything renders: the GL view, the frame cache and the compositor all take it.
    createSharedGlContext();
    // Promotions are optional; an empty factory is skipped.
    if (m_factories.startPromotions)
        m_factories.startPromotions();
    createMain();
    // Temporary files are cleared before the screen becomes the root and is shown.
    m_mainViewController->removeTmpFile();
    m_window->setRootViewController(m_mainViewController);
    m_window->makeKeyAndVisible();

    ui::RatingPrompt &prompt = ui::RatingPrompt::shared();
    prompt.appStoreId = kAppStoreId;
    prompt.daysUntilPrompt = 2;
    prompt.usesUntilPrompt = 5;
    prompt.eventsUntilPrompt = -1;
    prompt.remindPeriod = 2;
    prompt.appLaunched(true);

    // The social kit receives the same launch options the app was started with.
    ui::SocialKit::applicationDidFinishLaunching(application, launchOptions);
    return true;
}

bool AppDelegate::application_openURL_sourceApplication_annotation(QObject *application,
    const QUrl &url, const QString &sourceApplication, const QVariant &annotation)
{
    // Whether the URL was handled is decided entirely by the social kit.
    return ui::SocialKit::applicationOpenUrl(application, url, sourceApplication, annotation);
}

void AppDelegate::applicationDidEnterBackground()
{
    core::consoleLog(QStringLiteral("enter background now"));
    m_mainViewController->enterBackground();
}

void AppDelegate::applicationWillEnterForeground()
{
    core::consoleLog(QStringLiteral("enter foreground now"));
    m_mainViewController->enterForeground();
    ui::RatingPrompt::shared().appEnteredForeground(true);
}

bool AppDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window.get() && event->type() == QEvent::WindowStateChange) {
        const bool minimised = m_window->isMinimized();
        // m_inBackground makes repeated state changes with the same minimised state cause no
        // second call.
        if (minimised && !m_inBackground) {
            m_inBackground = true;
            applicationDidEnterBackground();
        } else if (!minimised && m_inBackground) {
            m_inBackground = false;
            applicationWillEnterForeground();
        }
    }
    // Defers to the base filter, which does not consume the event, so the window still receives
    // every state change.
    return QObject::eventFilter(watched, event);
}

#include "moc_AppDelegate.cpp"
