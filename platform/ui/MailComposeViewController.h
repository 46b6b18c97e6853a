#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>

#include <chrono>
#include <functional>

class QLineEdit;
class QProcess;
class QTextEdit;

namespace ui {

// A screen for writing a mail with attachments. "Send" hands the message to the desktop's mail
// client (xdg-email, with an argument list, never a shell line), which lets the user check and
// send it; the result callback hears how it ended. Main thread only.
class MailComposeViewController : public ViewController {
    Q_OBJECT
public:
    enum class Result { Cancelled, Saved, Sent, Failed };
    struct Attachment {
        QString path; // the file to attach
        QString mimeType;
        QString fileName; // the name the recipient sees
    };
    struct Message {
        QStringList to;
        QString subject;
        QString body; // plain text
        QList<Attachment> attachments;
    };
    using ResultHandler = std::function<void(
        MailComposeViewController *composer, Result result, const QString &error)>;

    explicit MailComposeViewController(QObject *parent = nullptr);
    ~MailComposeViewController() override;

    // True when the desktop has a handler for mailto: links.
    static bool canSendMail();
    // Replaces the desktop's answer to "which application handles mail" (a desktop entry id,
    // empty for none), so tests can state it; an empty function restores it.
    static void setMailHandlerLookup(std::function<QString()> lookup);
    // The program given the message; "xdg-email" unless replaced (tests record its arguments).
    static void setMailProgram(const QString &program);
    // How long the mail program may take to take the message; after that it is stopped and
    // the result is a failure.
    static constexpr std::chrono::milliseconds kMailProgramTimeout{30000};
    static void setMailProgramTimeout(std::chrono::milliseconds timeout);

    void setToRecipients(const QStringList &to);
    void setSubject(const QString &subject);
    // An HTML body is shown formatted, and the mail client gets it as plain text lines.
    void setMessageBody(const QString &body, bool isHTML = false);
    // Attaches the file at `path`, shown to the recipient as `fileName`.
    void addAttachment(const QString &path, const QString &mimeType, const QString &fileName);
    // The message as the fields of the screen now hold it.
    Message message() const;

    void setResultHandler(ResultHandler handler) { m_onResult = std::move(handler); }

    // The mail client's arguments for a message whose attachments lie at `attachmentPaths`.
    static QStringList sendArguments(const Message &message, const QStringList &attachmentPaths);

    // The screen's actions, as its buttons run them.
    void send();
    void cancel();

protected:
    void viewDidLoad() override;

private:
    // Copies each attachment under the name the recipient sees into a folder of its own in the
    // temporary folder; empty with `error` set when one cannot be copied.
    QStringList stageAttachments(QString *error) const;
    void finish(Result result, const QString &error = {});

    Message m_message;
    QString m_htmlBody; // the body as set, when it was HTML
    QPointer<QLineEdit> m_toField;
    QPointer<QLineEdit> m_subjectField;
    QPointer<QTextEdit> m_bodyField;
    QPointer<QProcess> m_process;
    ResultHandler m_onResult;
    bool m_finished = false;
};

} // namespace ui
