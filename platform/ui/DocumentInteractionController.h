#pragma once

#include "platform/ui/DesktopApplications.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QUrl>

class QWidget;

namespace ui {

class ActionSheet;

// Offers a file to the desktop's other applications: its open-in menu lists the applications
// registered for the file's type and starts the one the user picks on the file. Main thread.
class DocumentInteractionController : public QObject {
    Q_OBJECT
public:
    explicit DocumentInteractionController(const QUrl &url, QObject *parent = nullptr);

    QUrl url() const { return m_url; }
    // The file's type by its name and content ("video/mp4").
    QString mimeType() const;

    // Shows the menu over `view`, rising from `rect`; false, and nothing shown, when no
    // application can open the file.
    bool presentOpenInMenu(const QRect &rect, QWidget *view, bool animated);
    void dismissMenu(bool animated);
    // The menu while it is up.
    ActionSheet *menu() const { return m_menu; }

signals:
    // The chosen application was started (or could not be), after the menu went.
    void didEndSendingToApplication(const QString &applicationId, bool started);
    void didDismissOpenInMenu();

private:
    QUrl m_url;
    QList<DesktopApplications::Application> m_applications;
    QPointer<ActionSheet> m_menu;
};

} // namespace ui
