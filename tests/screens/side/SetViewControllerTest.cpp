/*
 * Tests the settings screen as the root of a navigation controller. The first section's three
 * quality rows are checked from the stored "dim1" value and store a new pick. The second section's
 * rows rate the app, share it through an activity sheet, or write feedback in a mail composer.
 * Small shell scripts stand in for the desktop mail client: they end with a chosen status or
 * record the arguments they get, which lets the tests check which alert follows and how the body
 * is handed over. `SetUp` installs lookups that report a mail handler and no picture viewers, and
 * `TearDown` clears them, the mail program and the stored quality.
 */
#include "screens/side/SetViewController.h"
#include "editor/AppDelegate.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DesktopApplications.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/Popover.h"
#include "platform/ui/RatingPrompt.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/Screenshots.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <sys/utsname.h>

using Accessory = ui::TableViewCell::AccessoryType;
using MailResult = ui::MailComposeViewController::Result;

namespace {

// The defaults key that holds the chosen quality row.
const QString kQuality = QStringLiteral("dim1");

// The settings screen as the main screen shows it: the root of a navigation controller in the
// window, with a mail client (or none) and no picture viewers on the desktop.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A non-empty handler name makes mail available. The test without mail replaces this
        // lookup with one that returns an empty name.
        ui::MailComposeViewController::setMailHandlerLookup(
            [] { return QStringLiteral("mail.desktop"); });
        ui::DesktopApplications::setLookup(
            [](const QString &) { return QList<ui::DesktopApplications::Application>(); });
    }
    void TearDown() override
    {
        ui::MailComposeViewController::setMailHandlerLookup({});
        ui::MailComposeViewController::setMailProgram({});
        ui::DesktopApplications::setLookup({});
        core::UserDefaults::standard().removeKey(kQuality);
    }

    SetViewController *open()
    {
        // Each call makes a fresh screen, and `emplace` replaces any earlier window, so a loop can
        // open the screen once per case.
        screen = new SetViewController;
        window.emplace();
        window->setRootViewController(new ui::NavigationController(screen));
        window->makeKeyAndVisible();
        return screen;
    }
    ui::TableViewCell *cell(int section, int row) const
    {
        return screen->tableView()->cellForRow({section, row});
    }
    QList<Accessory> marks() const
    {
        // The accessory marks of the three quality rows in section 0.
        return {
            cell(0, 0)->accessoryType(), cell(0, 1)->accessoryType(), cell(0, 2)->accessoryType()};
    }
    QList<ui::AlertView *> alerts() const
    {
        QList<ui::AlertView *> shown;
        for (ui::AlertView *alert : window->findChildren<ui::AlertView *>()) {
            // Alerts that are closing but not yet deleted are skipped, so only the ones still
            // shown are counted.
            if (!alert->isClosing())
                shown.append(alert);
        }
        return shown;
    }

    std::optional<ui::PhoneWindow> window;
    SetViewController *screen = nullptr;
};

QList<Accessory> checkedRow(int row)
{
    // For example, `checkedRow(1)` gives None, Checkmark, None.
    QList<Accessory> marks(3, Accessory::None);
    marks[row] = Accessory::Checkmark;
    return marks;
}

// A stand-in mail client that ends with `status`.
QString mailClient(const QTemporaryDir &folder, int status)
{
    // One script per status, such as `mail-3`, which ends with exit 3.
    const QString path = folder.filePath(QStringLiteral("mail-%1").arg(status));
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(status).toUtf8());
    script.close();
    // The owner-execute bit lets the composer run the script as a program.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

TEST_F(SettingsTest, TheStoredQualityIsCheckedWithinTheRows)
{
    struct Case {
        std::optional<int> stored;
        int checked;
    };
    // A missing value checks row 0. Out-of-range values are clamped for display: 5 checks row 2
    // and -3 checks row 0.
    const Case cases[] = {{std::nullopt, 0}, {0, 0}, {1, 1}, {2, 2}, {5, 2}, {-3, 0}};
    for (const Case &c : cases) {
        // -100 marks the missing case in the trace.
        SCOPED_TRACE(c.stored.value_or(-100));
        if (c.stored)
            core::UserDefaults::standard().setInteger(kQuality, *c.stored);
        else
            core::UserDefaults::standard().removeKey(kQuality);
        open();
        EXPECT_EQ(screen->title(), QStringLiteral("Settings"));
        EXPECT_EQ(marks(), checkedRow(c.checked));
        // Only a pick corrects the stored value.
        EXPECT_EQ(core::UserDefaults::standard().hasKey(kQuality), c.stored.has_value());
    }
}

TEST_F(SettingsTest, PickingAQualityMovesTheCheckAndStoresIt)
{
    // Stored 5 is shown on the last row, 2, until a row is tapped.
    core::UserDefaults::standard().setInteger(kQuality, 5);
    open();
    EXPECT_EQ(marks(), checkedRow(2));
    EXPECT_EQ(screen->tableView()->headerView(0)->text(), QStringLiteral("OUTPUT QUALITY"));
    EXPECT_EQ(cell(0, 1)->textLabel()->text(), QStringLiteral("Medium"));
    ASSERT_TRUE(userinput::tap(cell(0, 1)));
    EXPECT_EQ(marks(), checkedRow(1));
    // Reloading rereads the stored defaults, so the 1 must have been written out, not just held in
    // memory.
    core::UserDefaults::standard().reload();
    EXPECT_EQ(core::UserDefaults::standard().integerForKey(kQuality), 1);
    ASSERT_TRUE(userinput::tap(cell(0, 0)));
    EXPECT_EQ(marks(), checkedRow(0));
    EXPECT_EQ(core::UserDefaults::standard().integerForKey(kQuality), 0);
    EXPECT_TRUE(testsupport::saveScreenshot(&*window, "settings.png"));
}

TEST_F(SettingsTest, TheShareRowsShowTheirPictures)
{
    open();
    const char *texts[] = {"Rate us on the AppStore", "Share with friends", "Send Feedback"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(cell(1, row)->textLabel()->text(), QString::fromLatin1(texts[row]));
        EXPECT_FALSE(cell(1, row)->imageView()->image().isNull()) << texts[row];
        EXPECT_EQ(cell(1, row)->accessoryType(), Accessory::None);
    }
}

TEST_F(SettingsTest, RatingOpensTheProductsRatingPage)
{
    QList<QUrl> opened;
    ui::RatingPrompt &prompt = ui::RatingPrompt::shared();
    // The ratings URL is built from this id, which the test checks in the opened URL.
    prompt.appStoreId = AppDelegate::kAppStoreId;
    prompt.setUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    open();
    ASSERT_TRUE(userinput::tap(cell(1, 0)));
    // The first opener captures the local list by reference. It is replaced before the test ends,
    // so no later rating tap writes into a list that is gone.
    prompt.setUrlOpener([](const QUrl &) { return false; });
    EXPECT_EQ(opened, QList<QUrl>({prompt.ratingsUrl()}));
    EXPECT_TRUE(opened.value(0).toString().contains(AppDelegate::kAppStoreId));
    // The opener succeeded, so no rating prompt alert came up.
    EXPECT_EQ(prompt.alert(), nullptr);
}

TEST_F(SettingsTest, SharingOffersTheStorePageAndTheCover)
{
    open();
    ASSERT_TRUE(userinput::tap(cell(1, 1)));
    auto *sheet = screen->findChild<ui::ActivitySheet *>();
    ASSERT_NE(sheet, nullptr);
    // On a phone, the sheet is not shown in a popover.
    EXPECT_EQ(sheet->popover(), nullptr);
    ASSERT_EQ(sheet->activityTitles(), QStringList({"Mail"}));
    ASSERT_TRUE(userinput::tap(sheet->activityButtons().value(0)));
    // The composer is presented only after events run, not during the tap.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return screen->presentedViewController(); }));
    auto *composer
        = qobject_cast<ui::MailComposeViewController *>(screen->presentedViewController());
    ASSERT_NE(composer, nullptr);
    const auto message = composer->message();
    EXPECT_EQ(
        message.body, QStringLiteral("https://apps.apple.com/app/id") + AppDelegate::kAppStoreId);
    ASSERT_EQ(message.attachments.size(), 1);
    EXPECT_EQ(message.attachments[0].fileName, QStringLiteral("cover.jpg"));
    EXPECT_FALSE(QImage(message.attachments[0].path).isNull());
}

TEST_F(SettingsTest, OnAPadTheShareSheetPointsAtTheBandBelowTheRows)
{
    const ui::Device phone = ui::Device::current();
    ui::Device::setCurrent(*ui::Device::named("pad"));
    open();
    ASSERT_TRUE(userinput::tap(cell(1, 1)));
    auto *sheet = screen->findChild<ui::ActivitySheet *>();
    ASSERT_NE(sheet, nullptr);
    ui::Popover *popover = sheet->popover();
    ASSERT_NE(popover, nullptr);
    const QPoint bandTop = screen->view()->mapTo(&*window, QPoint(0, 350));
    // The anchor is a band 768 wide and 20 high, starting 350 down the screen view. The arrow tip
    // is at its bottom middle: (384, 20) from the band's top-left corner.
    EXPECT_EQ(popover->anchorRect(), QRect(bandTop, QSize(768, 20)));
    EXPECT_EQ(popover->arrowTip(), bandTop + QPoint(384, 20));
    EXPECT_TRUE(userinput::reachable(sheet->activityButtons().value(0)));
    // The window is dropped before the phone device is put back, so nothing is laid out again for
    // the wrong device.
    window.reset();
    ui::Device::setCurrent(phone);
}

TEST_F(SettingsTest, FeedbackResultsAreToldOnlyWhenSentOrFailed)
{
    QTemporaryDir folder;
    struct Case {
        const char *label;
        const char *button;
        int status;
        QString alert; // empty: none
    };
    // Cancelling ends with status 0 and gives no alert. Sending with status 0 gives the thanks
    // message, and sending with status 3 gives the failure message.
    const Case cases[] = {
        {"cancelled", "cancel", 0, QString()},
        {"sent", "send", 0,
            "Thanks for taking the time to send comments and feedback. While we don't reply to "
            "every feedback, we may contact you for more details as we investigate."},
        {"failed", "send", 3, "Message send failed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ui::MailComposeViewController::setMailProgram(mailClient(folder, c.status));
        open();
        ASSERT_TRUE(userinput::tap(cell(1, 2)));
        auto *composer
            = qobject_cast<ui::MailComposeViewController *>(screen->presentedViewController());
        ASSERT_NE(composer, nullptr);
        EXPECT_EQ(screen->nm(), 1);
        const auto message = composer->message();
        EXPECT_EQ(message.to, QStringList({SetViewController::kFeedbackAddress}));
        EXPECT_EQ(message.subject, QStringLiteral("General Feedback"));
        EXPECT_TRUE(message.body.startsWith(QStringLiteral("Product: "))) << c.label;
        ASSERT_TRUE(userinput::tap(composer->view()->findChild<QAbstractButton *>(c.button)));
        // The script runs as a separate process, so the wait allows up to ten seconds for the
        // composer to go.
        ASSERT_TRUE(
            testsupport::runEventsUntil([&] { return !screen->presentedViewController(); }, 10000));
        const QList<ui::AlertView *> shown = alerts();
        if (c.alert.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty());
        } else {
            ASSERT_EQ(shown.size(), 1);
            // Each result alert has a message but no title.
            EXPECT_EQ(shown[0]->title(), QString());
            EXPECT_EQ(shown[0]->message(), c.alert);
            EXPECT_TRUE(userinput::reachable(shown[0]->button(0)));
        }
    }
}

TEST_F(SettingsTest, WithoutMailFeedbackDoesNothing)
{
    ui::MailComposeViewController::setMailHandlerLookup([] { return QString(); });
    open();
    ASSERT_TRUE(userinput::tap(cell(1, 2)));
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(screen->nm(), 0);
    // A result that arrives before the screen presented its composer is not told.
    screen->mailComposeController_didFinishWithResult_error(nullptr, MailResult::Failed, "x");
    EXPECT_TRUE(alerts().isEmpty());
}

TEST(SetViewController, TheFeedbackBodyNamesTheProductAndTheMachine)
{
    struct utsname info { };
    // The machine field from `uname` is what the body gives as the device model.
    ASSERT_EQ(uname(&info), 0);
    const QString body = SetViewController::feedbackBody();
    ASSERT_FALSE(AppDelegate::kVersion.isEmpty());
    const QString expected
        = QStringLiteral("Product: %1 <p> Version:%2 <p> Device model:%3<p> Operating system:")
              .arg(QCoreApplication::applicationName(), AppDelegate::kVersion,
                  QString::fromLocal8Bit(info.machine));
    EXPECT_TRUE(body.startsWith(expected)) << body.toStdString();
    EXPECT_TRUE(body.endsWith("<p> Comments:<p><br>")) << body.toStdString();
    // The closing text "<p> Comments:<p><br>" is exactly 20 characters, so a body longer than the
    // prefix plus 20 must hold a non-empty operating system name.
    EXPECT_GT(body.size(), expected.size() + 20);
}

// The body is written as HTML: the compose screen shows it formatted, and the desktop's mail
// client gets it as plain lines, with the program's version.
TEST_F(SettingsTest, TheFeedbackMailShowsItsBodyFormattedAndHandsOverPlainLines)
{
    QTemporaryDir folder;
    const QString record = folder.filePath(QStringLiteral("arguments"));
    const QString client = folder.filePath(QStringLiteral("mail-client"));
    QFile script(client);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes each argument followed by a NUL byte, so arguments that contain newlines
    // still split apart correctly.
    script.write(
        QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"%1\"\n").arg(record).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    ui::MailComposeViewController::setMailProgram(client);

    struct utsname info { };
    ASSERT_EQ(uname(&info), 0);
    ASSERT_FALSE(AppDelegate::kVersion.isEmpty());
    const QStringList lines{QStringLiteral("Product: ") + QCoreApplication::applicationName(),
        QStringLiteral("Version:") + AppDelegate::kVersion,
        QStringLiteral("Device model:") + QString::fromLocal8Bit(info.machine),
        QStringLiteral("Operating system:") + QSysInfo::prettyProductName(),
        QStringLiteral("Comments:")};

    open();
    ASSERT_TRUE(userinput::tap(cell(1, 2)));
    auto *composer
        = qobject_cast<ui::MailComposeViewController *>(screen->presentedViewController());
    ASSERT_NE(composer, nullptr);
    auto *shown = composer->view()->findChild<QTextEdit *>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(userinput::reachable(shown));
    // Spaces at the end of a shown line cannot be seen.
    const QString seen = shown->toPlainText().remove(QRegularExpression(" +(?=\n|$)"));
    // Only the first five shown lines are compared with the expected lines.
    EXPECT_EQ(seen.split(QLatin1Char('\n')).mid(0, lines.size()), lines) << seen.toStdString();

    ASSERT_TRUE(userinput::tap(composer->view()->findChild<QAbstractButton *>("send")));
    ASSERT_TRUE(
        testsupport::runEventsUntil([&] { return !screen->presentedViewController(); }, 10000));
    QFile recorded(record);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    const QStringList arguments = QString::fromUtf8(recorded.readAll()).split(QLatin1Char('\0'));
    // The body is the argument that comes right after "--body".
    const qsizetype at = arguments.indexOf(QStringLiteral("--body"));
    ASSERT_GE(at, 0) << arguments.join('|').toStdString();
    const QString body = arguments.value(at + 1);
    EXPECT_EQ(body.split(QLatin1Char('\n')).mid(0, lines.size()), lines) << body.toStdString();
    // No '<' is left, so the HTML tags were turned into plain lines before the body was handed to
    // the mail client.
    EXPECT_FALSE(body.contains(QLatin1Char('<'))) << body.toStdString();
}
