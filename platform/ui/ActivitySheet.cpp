/*
 * Collects the ways of sharing when present() runs and shows them either in a Popover (on a pad
 * with a live source view) or in an ActionSheet. Both paths send a choice or a cancel to finish(),
 * which runs the chosen activity, emits finished with its title (empty for cancel) and deletes the
 * sheet later. The position of a row or sheet item equals its index in m_activities, which
 * finish() relies on. composeMail() is the Mail activity's action and presents a composer from the
 * stored presenter.
 */
#include "platform/ui/ActivitySheet.h"

#include "platform/core/StringTable.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageNamed.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/Popover.h"
#include "platform/ui/ViewController.h"

#include <QFileInfo>
#include <QLabel>
#include <QMimeDatabase>
#include <QPushButton>

namespace ui {

namespace {

constexpr int kPopoverWidth = 320;
constexpr int kActivityRowHeight = 50;

QString nothingToShareText()
{
    return core::localizedString(QStringLiteral("No app on this computer can share these items."));
}

QPushButton *popoverRow(const QString &title, const QImage &icon, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(30, 30));
    if (!icon.isNull())
        button->setIcon(QIcon(QPixmap::fromImage(icon)));
    button->setStyleSheet(QStringLiteral(
        "QPushButton { color: rgb(0, 122, 255); font-size: 17px; text-align: left;"
        " padding-left: 15px; border: none; border-bottom: 1px solid rgb(220, 220, 224); }"
        "QPushButton:pressed { background: rgb(225, 225, 228); }"));
    return button;
}

} // namespace

ActivitySheet::ActivitySheet(const QList<Item> &items, QObject *parent)
    : QObject(parent)
    , m_items(items)
{
}

void ActivitySheet::setPopoverSource(QWidget *view, const QRect &rect)
{
    m_sourceView = view;
    m_sourceRect = rect;
}

// Mail comes first, and only when a mail client can send. Then, for each item with a picture, each
// application for that picture's MIME type is offered once across all items, so the first picture
// that brings an application is the one it opens. For example, two JPEG items openable by the same
// application give one row, which opens the first JPEG.
QList<ActivitySheet::Activity> ActivitySheet::activities()
{
    QList<Activity> list;
    if (MailComposeViewController::canSendMail())
        list.append({core::localizedString(QStringLiteral("Mail")), QStringLiteral("mail.png"),
            [this] { composeMail(); }});
    QStringList offered;
    for (const Item &item : std::as_const(m_items)) {
        if (item.picturePath.isEmpty())
            continue;
        const QString type = QMimeDatabase().mimeTypeForFile(item.picturePath).name();
        for (const DesktopApplications::Application &application :
            DesktopApplications::forMimeType(type)) {
            if (offered.contains(application.id))
                continue;
            offered.append(application.id);
            const QString path = item.picturePath;
            list.append({application.name, {},
                [application, path] { DesktopApplications::open(application, path); }});
        }
    }
    return list;
}

QStringList ActivitySheet::activityTitles() const
{
    QStringList titles;
    for (const Activity &activity : m_activities)
        titles.append(activity.title);
    return titles;
}

QList<QAbstractButton *> ActivitySheet::activityButtons() const
{
    return m_buttons;
}

void ActivitySheet::present(ViewController *presenter, bool)
{
    m_presenter = presenter;
    // Without a parent the presenter becomes the QObject parent, so a sheet that never finishes is
    // deleted with the presenter.
    if (!parent())
        setParent(presenter);
    m_activities = activities();
    QWidget *host = presenter ? presenter->view()->window() : nullptr;
    // The popover needs a source view that still exists; on a pad without one, the action sheet is
    // used instead.
    if (Device::current().pad && m_sourceView) {
        m_popover = new Popover(popoverContent());
        // Dismissing the popover without choosing counts as cancel (index -1).
        m_popover->setDismissHandler([this] { finish(-1); });
        m_popover->showPointingAt(m_sourceView, m_sourceRect);
        return;
    }
    // A title is shown only when there is nothing to offer; otherwise the sheet has no title.
    m_sheet = new ActionSheet(m_activities.isEmpty() ? nothingToShareText() : QString(),
        core::localizedString(QStringLiteral("Cancel")));
    for (const Activity &activity : std::as_const(m_activities)) {
        // addItem hands out indices 0, 1, 2... in order, so each sheet index matches the
        // activity's position in m_activities.
        const int index = m_sheet->addItem(activity.title, imageNamed(activity.icon));
        m_buttons.append(m_sheet->itemButton(index));
    }
    m_sheet->setItemHandler([this](int index) { finish(index); });
    m_sheet->setCancelHandler([this] { finish(-1); });
    m_sheet->show(host);
}

QWidget *ActivitySheet::popoverContent()
{
    auto *content = new QWidget;
    // y is the top of the next row. With no activities the label takes two rows, so the content is
    // 100 px high. With three activities the rows sit at 0, 50 and 100, and the content is 150 px
    // high.
    int y = 0;
    if (m_activities.isEmpty()) {
        auto *label = new QLabel(nothingToShareText(), content);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: rgb(109, 109, 114); font-size: 15px;"));
        label->setGeometry(15, 0, kPopoverWidth - 30, 2 * kActivityRowHeight);
        y = 2 * kActivityRowHeight;
    }
    for (int index = 0; index < m_activities.size(); ++index) {
        const Activity &activity = m_activities[index];
        QPushButton *row = popoverRow(activity.title, imageNamed(activity.icon), content);
        row->setGeometry(0, y, kPopoverWidth, kActivityRowHeight);
        y += kActivityRowHeight;
        connect(row, &QPushButton::clicked, this, [this, index] {
            // A second tap while the popover closes is dropped. finish is handed to close() as its
            // callback rather than run directly.
            if (m_popover && !m_popover->isClosing())
                m_popover->close([this, index] { finish(index); });
        });
        m_buttons.append(row);
    }
    content->resize(kPopoverWidth, y);
    return content;
}

void ActivitySheet::finish(int index)
{
    // The buttons belong to the sheet or popover being closed, so activityButtons() stops handing
    // them out.
    m_buttons.clear();
    // value(-1) yields a default Activity with an empty title and no perform, so a cancel runs
    // nothing and emits an empty title.
    const Activity chosen = m_activities.value(index);
    if (chosen.perform)
        chosen.perform();
    emit finished(chosen.title);
    // Deletion waits for the event loop, so slots connected to finished can still use the sheet.
    deleteLater();
}

void ActivitySheet::composeMail()
{
    // If the presenter was never set or is gone, the Mail action does nothing.
    if (!m_presenter)
        return;
    QStringList texts;
    auto *composer = new MailComposeViewController;
    for (const Item &item : std::as_const(m_items)) {
        if (!item.text.isEmpty())
            texts.append(item.text);
        if (!item.picturePath.isEmpty())
            composer->addAttachment(item.picturePath,
                QMimeDatabase().mimeTypeForFile(item.picturePath).name(),
                QFileInfo(item.picturePath).fileName());
    }
    // Texts are joined one per line, so "a" and "b" give the body "a\nb"; pictures went in as
    // attachments with their MIME type and file name.
    composer->setMessageBody(texts.join(QLatin1Char('\n')));
    // The handler captures a QPointer copy, not this, because the sheet deletes itself after
    // finish() and the presenter may be gone when the mail result arrives.
    QPointer<ViewController> presenter = m_presenter;
    composer->setResultHandler([presenter](MailComposeViewController *, auto, const QString &) {
        if (presenter)
            presenter->dismissViewController(true);
    });
    m_presenter->presentViewController(composer, true);
}

} // namespace ui

#include "moc_ActivitySheet.cpp"
