/*
 * Tests the sharing sheet. It offers Mail and then each picture viewer the desktop lists, and
 * hands texts and pictures either to the mail composer or to a viewer's command. It reports
 * through `finished` which activity was taken, with an empty title when closed without a choice.
 * On a pad it shows as a popover aimed at a given place instead of an action sheet. The fixture
 * replaces both desktop lookups before each test and clears them afterwards, so every test sees
 * only the answers it states.
 */
#include "platform/ui/ActivitySheet.h"
#include "platform/core/Paths.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/DesktopApplications.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/Popover.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// A window with a plain screen, a picture to share, and the desktop's answers stated: a mail
// client or none, and two picture viewers whose command records the file it was given.
class ActivitySheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A real JPEG is written so the sheet can work out a mime type and file name from an
        // actual file.
        picture = folder.filePath("cover.jpg");
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(picture, "JPEG"));
        const QString script = folder.filePath("viewer.sh");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes its first argument into the "opened" file with printf '%s', so no
        // newline is added and the record can be compared exactly with the picture path; arg()
        // fills only %1 and leaves %s for the shell.
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"%1\"\n")
                       .arg(folder.filePath("opened"))
                       .toUtf8());
        file.close();
        // Without the owner-execute bit the viewer command could not be run as a program.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        // Only "image/jpeg" gets applications; any other type gets an empty list. The two viewers
        // differ only in the placeholder the sheet must replace with the picture.
        DesktopApplications::setLookup([script](const QString &type) {
            if (type != QLatin1String("image/jpeg"))
                return QList<DesktopApplications::Application>();
            return QList<DesktopApplications::Application>{
                {"a.desktop", "Viewer A", script + " %f"},
                {"b.desktop", "Viewer B", script + " %u"}};
        });
        // A non-empty handler stands for an installed mail client; the no-share test answers with
        // an empty string to take Mail away.
        MailComposeViewController::setMailHandlerLookup(
            [] { return QStringLiteral("mail.desktop"); });
        presenter = new ViewController;
        window.setRootViewController(presenter);
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        // Empty functions undo the stubs so no stubbed answer reaches a later test.
        DesktopApplications::setLookup({});
        MailComposeViewController::setMailHandlerLookup({});
    }

    ActivitySheet *sheetFor(QList<ActivitySheet::Item> items)
    {
        // Every sheet made here records its `finished` title, so a test can wait until `finished`
        // has a value.
        auto *sheet = new ActivitySheet(items);
        QObject::connect(
            sheet, &ActivitySheet::finished, [this](const QString &title) { finished = title; });
        return sheet;
    }

    QTemporaryDir folder;
    QString picture;
    PhoneWindow window;
    ViewController *presenter = nullptr;
    // Unset until the sheet emits `finished`; an empty string means the sheet closed without a
    // choice.
    std::optional<QString> finished;
};

} // namespace

TEST_F(ActivitySheetTest, MailCarriesTheTextsAndThePictures)
{
    // A QPointer lets the test see the sheet's deletion after the mail is cancelled.
    QPointer<ActivitySheet> sheet
        = sheetFor({ActivitySheet::Item::fromText("https://example.org/app"),
            ActivitySheet::Item::fromPicture(picture)});
    sheet->present(presenter, true);
    ASSERT_NE(sheet->actionSheet(), nullptr);
    // Mail comes first, then the viewers in the order the lookup gave them.
    EXPECT_EQ(sheet->activityTitles(), QStringList({"Mail", "Viewer A", "Viewer B"}));
    ASSERT_TRUE(userinput::tap(sheet->activityButtons().value(0)));
    // The choice is reported asynchronously, so events are run until it arrives.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return finished.has_value(); }));
    EXPECT_EQ(*finished, QStringLiteral("Mail"));
    auto *composer
        = qobject_cast<MailComposeViewController *>(presenter->presentedViewController());
    ASSERT_NE(composer, nullptr);
    const MailComposeViewController::Message message = composer->message();
    // The text item becomes the mail's body, while only the picture becomes an attachment.
    EXPECT_EQ(message.body, QStringLiteral("https://example.org/app"));
    ASSERT_EQ(message.attachments.size(), 1);
    EXPECT_EQ(message.attachments[0].path, picture);
    EXPECT_EQ(message.attachments[0].mimeType, QStringLiteral("image/jpeg"));
    EXPECT_EQ(message.attachments[0].fileName, QStringLiteral("cover.jpg"));
    // Cancelling the mail takes the composer away again.
    ASSERT_TRUE(userinput::tap(composer->view()->findChild<QAbstractButton *>("cancel")));
    EXPECT_TRUE(testsupport::runEventsUntil([&] { return !presenter->presentedViewController(); }));
    // The sheet is freed by a deferred delete, so pending deletions are processed before the
    // pointer is checked.
    testsupport::runDeferredDeletes();
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(ActivitySheetTest, AnApplicationOpensThePicture)
{
    ActivitySheet *sheet = sheetFor({ActivitySheet::Item::fromPicture(picture)});
    sheet->present(presenter, true);
    // Index 0 is Mail, so index 1 is Viewer A, whose command takes the file path.
    ASSERT_TRUE(userinput::tap(sheet->activityButtons().value(1)));
    const QString record = folder.filePath("opened");
    // The script runs as a separate process, so the test waits until the record file has content.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return QFile(record).size() > 0; }, 10000));
    QFile opened(record);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(opened.readAll()), picture);
    EXPECT_EQ(finished, QStringLiteral("Viewer A"));
    // Opening in an application presents no view controller on the presenter.
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

TEST_F(ActivitySheetTest, WithNoWayToShareTheSheetSaysSoAndCancels)
{
    DesktopApplications::setLookup(
        [](const QString &) { return QList<DesktopApplications::Application>(); });
    MailComposeViewController::setMailHandlerLookup([] { return QString(); });
    ActivitySheet *sheet
        = sheetFor({ActivitySheet::Item::fromText("x"), ActivitySheet::Item::fromPicture(picture)});
    // Neither a mail client nor any application is available, so the list of activities is empty.
    sheet->present(presenter, false);
    EXPECT_TRUE(sheet->activityTitles().isEmpty());
    ActionSheet *shown = sheet->actionSheet();
    ASSERT_NE(shown, nullptr);
    const QList<QLabel *> labels = shown->findChildren<QLabel *>();
    ASSERT_FALSE(labels.isEmpty());
    // Instead of activities, the sheet's first label explains that nothing can share these items.
    EXPECT_TRUE(labels[0]->text().contains("share"));
    ASSERT_TRUE(userinput::tap(shown->cancelButton()));
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return finished.has_value(); }));
    // Cancelling reports an empty title rather than no title.
    EXPECT_EQ(*finished, QString());
}

TEST_F(ActivitySheetTest, OnAPadThePopoverPointsAtTheChosenPlace)
{
    // The current device is kept so it can be restored once the pad scope below has ended.
    const Device phone = Device::current();
    Device::setCurrent(*Device::named("pad"));
    {
        PhoneWindow pad;
        auto *screen = new ViewController;
        pad.setRootViewController(screen);
        pad.makeKeyAndVisible();
        auto *holder = new QWidget(screen->view());
        holder->setGeometry(0, 64, 768, 900);
        holder->show();
        ActivitySheet *sheet = sheetFor({ActivitySheet::Item::fromPicture(picture)});
        // The source rect is given in the holder's coordinates; the holder sits 64 below the
        // screen's top.
        sheet->setPopoverSource(holder, QRect(0, 350, 768, 20));
        sheet->present(screen, true);
        Popover *popover = sheet->popover();
        ASSERT_NE(popover, nullptr);
        EXPECT_EQ(sheet->actionSheet(), nullptr);
        // The anchor in screen coordinates is the source shifted by the holder's offset: 350 + 64
        // = 414.
        EXPECT_EQ(popover->anchorRect(), QRect(0, 414, 768, 20));
        // The arrow tip is at the anchor's horizontal middle, 768 / 2 = 384, and at its bottom
        // edge, 414 + 20 = 434.
        EXPECT_EQ(popover->arrowTip(), QPoint(384, 434));
        EXPECT_EQ(popover->cardGeometry().top(), 434 + Popover::kArrowSize);
        // The card's left edge lies 160 to the left of the arrow tip.
        EXPECT_EQ(popover->cardGeometry().left(), 384 - 160);
        EXPECT_TRUE(userinput::reachable(sheet->activityButtons().value(0)));
        // A tap beside the card closes it without a choice.
        userinput::tapWindow(&pad, QPoint(20, 900));
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return finished.has_value(); }));
        EXPECT_EQ(*finished, QString());
    }
    Device::setCurrent(phone);
}
