/*
 * Looks up the applications for the file's MIME type, lists their names in an action sheet, and
 * starts the chosen one on the file's local path. The list stays in m_applications so the menu's
 * item index maps back to an application. The menu is held by a QPointer, so it reads as null once
 * destroyed.
 */
#include "platform/ui/DocumentInteractionController.h"

#include "platform/core/StringTable.h"
#include "platform/ui/ActionSheet.h"

#include <QMimeDatabase>
#include <QWidget>

namespace ui {

DocumentInteractionController::DocumentInteractionController(const QUrl &url, QObject *parent)
    : QObject(parent)
    , m_url(url)
{
}

QString DocumentInteractionController::mimeType() const
{
    return QMimeDatabase().mimeTypeForFile(m_url.toLocalFile()).name();
}

bool DocumentInteractionController::presentOpenInMenu(const QRect &, QWidget *view, bool)
{
    // A menu still up from an earlier call is closed first, so at most one is shown by this
    // controller.
    dismissMenu(false);
    m_applications = DesktopApplications::forMimeType(mimeType());
    if (m_applications.isEmpty())
        return false;
    m_menu = new ActionSheet(QString(), core::localizedString(QStringLiteral("Cancel")));
    for (const DesktopApplications::Application &application : std::as_const(m_applications))
        m_menu->addItem(application.name);
    // The handlers can run after the controller is destroyed; the guarded pointer is then null and
    // they do nothing.
    QPointer<DocumentInteractionController> self(this);
    m_menu->setItemHandler([self](int index) {
        if (!self)
            return;
        // An index outside the list gives an empty Application, whose empty command line makes
        // open() return false.
        const DesktopApplications::Application chosen = self->m_applications.value(index);
        const bool started = DesktopApplications::open(chosen, self->m_url.toLocalFile());
        // The menu's dismissal is reported before the start result.
        emit self->didDismissOpenInMenu();
        emit self->didEndSendingToApplication(chosen.id, started);
    });
    m_menu->setCancelHandler([self] {
        if (self)
            emit self->didDismissOpenInMenu();
    });
    m_menu->show(view);
    return true;
}

void DocumentInteractionController::dismissMenu(bool)
{
    // A menu already closing is left to finish; the pointer is cleared either way.
    if (m_menu && !m_menu->isClosing())
        m_menu->close();
    m_menu = nullptr;
}

} // namespace ui

#include "moc_DocumentInteractionController.cpp"
