/*
 * Builds the settings screen as a grouped static table with two sections. The first has three
 * quality rows whose checkmarks mirror a stored integer. The second has share rows that call the
 * rate, share and feedback actions through member pointers. Every closure holds a QPointer to the
 * controller, so a tap after it is destroyed does nothing. The quality marks live in a file-level
 * array shared by every instance and recomputed at each viewDidLoad. The feedback path presents a
 * mail composer whose result handler calls back into
 * mailComposeController_didFinishWithResult_error.
 */
#include "screens/side/SetViewController.h"

#include "editor/AppDelegate.h"
#include "platform/core/Paths.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/ActivitySheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RatingPrompt.h"
#include "platform/ui/StorePage.h"
#include "platform/ui/TableViewCell.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QSysInfo>

#include <sys/utsname.h>

const QString SetViewController::kFeedbackAddress = QStringLiteral("feedback@reelhue.example");

namespace {

using Accessory = ui::TableViewCell::AccessoryType;

// The key holds the chosen quality row as its index, 0 to 2.
const QString kQualityKey = QStringLiteral("dim1");
constexpr int kQualityCount = 3;
constexpr int kQualitySection = 0;

// The quality rows' accessories, rebuilt each time a settings screen loads its view.
Accessory s_marks[kQualityCount];

// Looks the English text up in the string table when called, so labels are translated each time a
// cell is configured.
QString localized(const char *text)
{
    return core::localizedString(QString::fromLatin1(text));
}

// Returns the machine identifier from uname, or an empty string when uname fails. It fills the
// device-model field of feedback mail.
QString machineName()
{
    struct utsname info { };
    return ::uname(&info) == 0 ? QString::fromLocal8Bit(info.machine) : QString();
}

} // namespace

SetViewController::SetViewController(QObject *parent)
    : ui::StaticTableViewController(ui::TableView::Style::Grouped, parent)
{
    setTitle(localized("Settings"));
}

void SetViewController::viewDidLoad()
{
    setTitle(localized("Settings"));
    // A stored value out of range is clamped before it marks a row. For example, 5 checks Low (row
    // 2) and -1 checks High (row 0).
    const int stored = std::clamp(core::UserDefaults::standard().integerForKey(kQualityKey), 0, 2);
    for (int row = 0; row < kQualityCount; ++row)
        s_marks[row] = row == stored ? Accessory::Checkmark : Accessory::None;

    // The section builders and tap handlers capture this weak pointer rather than this, so a tap
    // that arrives after the controller is gone is dropped.
    QPointer<SetViewController> self(this);
    addSection([self](Section &section, int) {
        section.setTitle(localized("Output Quality"));
        // The label order fixes the row index (High 0, Medium 1, Low 2), which is the value setSel
        // stores.
        for (const char *text : {"High", "Medium", "Low"}) {
            section.addCell(
                [text](ui::TableViewCell *cell, const ui::IndexPath &path) {
                    cell->textLabel()->setText(localized(text));
                    // The accessory is read from s_marks by row, so configuring a cell shows the
                    // marks computed when the view loaded.
                    cell->setAccessoryType(s_marks[path.row]);
                },
                [self](ui::TableViewCell *, const ui::IndexPath &path) {
                    if (self)
                        self->setSel(path.row);
                });
        }
    });

    struct ShareRow {
        const char *text;
        const char *image;
        void (SetViewController::*action)();
    };
    // The static table is built once. Its member pointers are invoked on whichever controller the
    // tap's weak pointer still names.
    static const ShareRow kShareRows[] = {
        {"Rate us on the AppStore", "like2.png", &SetViewController::rateApp},
        {"Share with friends", "share2.png", &SetViewController::shareApp},
        {"Send Feedback", "email2.png", &SetViewController::sendFeedback},
    };
    addSection([self](Section &section, int) {
        section.setTitle(localized("Share"));
        for (const ShareRow &row : kShareRows) {
            section.addCell(
                [row](ui::TableViewCell *cell, const ui::IndexPath &) {
                    cell->textLabel()->setText(localized(row.text));
                    cell->imageView()->setImage(ui::imageNamed(QString::fromLatin1(row.image)));
                    cell->setAccessoryType(Accessory::None);
                },
                [self, row](ui::TableViewCell *, const ui::IndexPath &) {
                    if (self)
                        (self->*row.action)();
                });
        }
    });
}

void SetViewController::setSel(int q)
{
    // Clears every quality row's mark before checking row q. The null checks skip rows for which
    // the table returns no cell.
    for (int row = 0; row < kQualityCount; ++row) {
        if (ui::TableViewCell *cell = tableView()->cellForRow({kQualitySection, row}))
            cell->setAccessoryType(Accessory::None);
    }
    if (ui::TableViewCell *cell = tableView()->cellForRow({kQualitySection, q}))
        cell->setAccessoryType(Accessory::Checkmark);
    // The value is written and flushed at once, not when the screen closes.
    core::UserDefaults::standard().setInteger(kQualityKey, q);
    core::UserDefaults::standard().synchronize();
}

void SetViewController::alertWithTitle_msg(const QString &title, const QString &msg)
{
    ui::AlertView::showMessage(title, msg, QStringLiteral("OK"));
}

void SetViewController::rateApp()
{
    ui::RatingPrompt::shared().openRatingsPage();
}

void SetViewController::shareApp()
{
    // The sheet always carries the store-page link as text. The cover picture is added only when
    // its resource path resolves to a non-empty path.
    QList<ui::ActivitySheet::Item> items{
        ui::ActivitySheet::Item::fromText(ui::StorePage::url(AppDelegate::kAppStoreId).toString())};
    const QString cover = core::resourcePath(QStringLiteral("cover.jpg"));
    if (!cover.isEmpty())
        items.append(ui::ActivitySheet::Item::fromPicture(cover));
    auto *sheet = new ui::ActivitySheet(items, this);
    // Only a pad shows the sheet as a popover: it points at this band of the settings view.
    sheet->setPopoverSource(view(), QRect(0, 350, int(ui::Device::current().bounds.width), 20));
    sheet->present(this, true);
}

QString SetViewController::feedbackBody()
{
    // The display name is preferred; the application name fills in when it is unset.
    QString product = QGuiApplication::applicationDisplayName();
    if (product.isEmpty())
        product = QCoreApplication::applicationName();
    // The body is HTML, which setMessageBody is told with true. Each <p> separates a field, and
    // the trailing break leaves room for the user's comments.
    return QStringLiteral("Product: %1 <p> Version:%2 <p> Device model:%3<p> Operating "
                          "system:%4<p> Comments:<p><br>")
        .arg(product, AppDelegate::kVersion, machineName(), QSysInfo::prettyProductName());
}

void SetViewController::sendFeedback()
{
    // Without mail support nothing is presented, so no result alert can follow.
    if (!ui::MailComposeViewController::canSendMail())
        return;
    auto *composer = new ui::MailComposeViewController;
    QPointer<SetViewController> self(this);
    composer->setResultHandler(
        [self](ui::MailComposeViewController *controller,
            ui::MailComposeViewController::Result result, const QString &error) {
            if (self)
                self->mailComposeController_didFinishWithResult_error(controller, result, error);
        });
    composer->setToRecipients({kFeedbackAddress});
    composer->setSubject(localized("General Feedback"));
    composer->setMessageBody(feedbackBody(), true);
    // The flag is set before presenting because the result handler checks it before showing any
    // alert. Nothing here resets it afterwards.
    m_nm = 1;
    presentViewController(composer, true);
}

void SetViewController::mailComposeController_didFinishWithResult_error(
    ui::MailComposeViewController *, ui::MailComposeViewController::Result result, const QString &)
{
    using Result = ui::MailComposeViewController::Result;
    // Only Failed and Sent produce an alert. Any other result, such as a cancel, just dismisses
    // the composer.
    if (m_nm) {
        if (result == Result::Failed)
            alertWithTitle_msg(QString(), QStringLiteral("Message send failed"));
        else if (result == Result::Sent)
            alertWithTitle_msg(QString(),
                QStringLiteral("Thanks for taking the time to send comments and feedback. While "
                               "we don't reply to every feedback, we may contact you for more "
                               "details as we investigate."));
    }
    // The composer is dismissed whatever the result and whether or not the flag is set.
    dismissViewController(true);
}

#include "moc_SetViewController.cpp"
