/*
 * Implements the share-test fixture. It replaces the platform hooks for rating prompts, URL
 * opening, desktop applications and mail handlers, clears two user-default keys, launches the app
 * delegate and loads a solid red clip onto its main screen. Tests then use choose to open the
 * share sheet and pick a target, exportEnded to wait for the export, and alertText to read and
 * dismiss the resulting alert. URLs and Vine forms that would leave the app are collected in
 * opened and vineForms. The destructor puts the hooks back.
 */
#include "tests/editor/ShareFixture.h"

#include "editor/ProgressHUD.h"
#include "platform/core/Paths.h"
#include "platform/core/StorageSpace.h"
#include "platform/core/UserDefaults.h"
#include "platform/media/ExportSession.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DesktopApplications.h"
#include "platform/ui/HudView.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RatingPrompt.h"
#include "platform/ui/UrlOpener.h"
#include "tests/ClipFixtures.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"
#include "tests/editor/MainScreenInput.h"
#include "tests/editor/SourceLoads.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>

QStringList entries(const QString &folder, const QString &pattern)
{
    // Lists only files, including hidden ones, that match the one pattern, sorted by name.
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
}

QList<ui::AlertView *> openAlerts()
{
    QList<ui::AlertView *> alerts;
    // Alerts that are already closing are skipped, so an alert just dismissed is not read again.
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *alert = qobject_cast<ui::AlertView *>(widget); alert && !alert->isClosing())
            alerts << alert;
    return alerts;
}

ui::ActionSheet *openSheet()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *sheet = qobject_cast<ui::ActionSheet *>(widget); sheet && !sheet->isClosing())
            return sheet;
    return nullptr;
}

ShareTest::ShareTest()
    : delegate(formRecorder())
{
    // The rating prompt's opener always refuses, so no rating page is opened during a test.
    ui::RatingPrompt::shared().setUrlOpener([](const QUrl &) { return false; });
    // Every URL the app asks to open is recorded, and the opener reports success, so the share
    // flow carries on as if the URL had opened.
    ui::UrlOpener::setOpener([this](const QUrl &url) {
        opened << url;
        return true;
    });
    ui::DesktopApplications::setLookup(
        [](const QString &) { return QList<ui::DesktopApplications::Application>(); });
    ui::MailComposeViewController::setMailHandlerLookup([] { return QString(); });
    // Removing these keys keeps a value stored by an earlier test from changing how this launch
    // behaves.
    core::UserDefaults::standard().removeKey(QStringLiteral("dim1"));
    core::UserDefaults::standard().removeKey(QStringLiteral("AppleLanguages"));
    // The hooks are installed before launch so that the app picks up the test versions from its
    // first use.
    delegate.application_didFinishLaunchingWithOptions(qApp, {});
    screen = delegate.mainViewController();
    load(testsupport::solidColour(QStringLiteral("red")));
}

ShareTest::~ShareTest()
{
    ui::UrlOpener::setOpener({});
    ui::DesktopApplications::setLookup({});
    ui::MailComposeViewController::setMailHandlerLookup({});
    // The storage provider is reset here as well, since a test may have replaced it to simulate a
    // low-space case.
    core::setStorageSpaceProvider({});
    core::UserDefaults::standard().removeKey(QStringLiteral("dim1"));
    core::UserDefaults::standard().removeKey(QStringLiteral("AppleLanguages"));
}

// The Vine post form only records the video and poster paths it is given, so a test can check what
// would have been posted.
MainScreenFactories ShareTest::formRecorder()
{
    MainScreenFactories factories;
    factories.vinePostForm = [this](const QString &video, const QString &poster) {
        vineForms.append({video, poster});
    };
    return factories;
}

void ShareTest::load(const QString &path)
{
    EXPECT_TRUE(loadSource(screen, path)) << path.toStdString();
}

void ShareTest::choose(int target)
{
    // The share button is the right bar button item of the main bar. Tapping it must open an
    // action sheet, whose item at the target index is then tapped.
    ASSERT_TRUE(tapBarItem(screen->bar(), screen->bar()->topItem()->rightBarButtonItem()));
    ui::ActionSheet *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(userinput::tap(sheet->itemButton(target)));
}

bool ShareTest::exportEnded()
{
    // Waits up to 60 s until the export session has reached Completed or a later status and the
    // progress HUD has gone. The wait cannot end while there is no session yet.
    return testsupport::runEventsUntil(
        [this] {
            const auto session = screen->exportSession();
            return session && session->status() >= media::ExportSession::Status::Completed
                && !ProgressHUD::sharedHUD()->isShown();
        },
        60000);
}

QString ShareTest::alertText()
{
    // Waits up to 20 s for an alert. If none appears, an empty string is returned.
    testsupport::runEventsUntil([] { return !openAlerts().isEmpty(); }, 20000);
    const QList<ui::AlertView *> alerts = openAlerts();
    if (alerts.isEmpty())
        return {};
    // Joins the first alert's title, message and first button text with " | ", then taps that
    // button so the alert closes before the next step.
    const QString text = alerts.first()->title() + " | " + alerts.first()->message() + " | "
        + alerts.first()->button(0)->text();
    userinput::tap(alerts.first()->button(0));
    return text;
}

QString ShareTest::temporary() const
{
    return core::temporaryDirectory();
}
