/*
 * Builds a compose screen and sends its message to an external mail program. The message is kept
 * in m_message until the view loads; after that, message() reads the fields the user edits. The
 * handler lookup, program name and timeout sit in function-local statics that every composer
 * shares. send() copies the attachments into a folder, starts the program with sendArguments() and
 * arms a timer. finish() reports to the result handler at most once.
 */
#include "platform/ui/MailComposeViewController.h"

#include "platform/core/Paths.h"
#include "platform/core/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

namespace {

// A function-local static is made on first use, so the hook exists whenever a caller reaches it;
// one value serves every composer.
std::function<QString()> &replacedHandlerLookup()
{
    static std::function<QString()> lookup;
    return lookup;
}

QString &mailProgram()
{
    static QString program = QStringLiteral("xdg-email");
    return program;
}

std::chrono::milliseconds &mailProgramTimeout()
{
    static std::chrono::milliseconds timeout = MailComposeViewController::kMailProgramTimeout;
    return timeout;
}

// Asks xdg-mime for the default mailto handler. A query that takes over 3 seconds, crashes or
// exits non-zero yields an empty string, which canSendMail reads as no mail client.
QString desktopMailHandler()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
        {QStringLiteral("query"), QStringLiteral("default"),
            QStringLiteral("x-scheme-handler/mailto")});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit
        || query.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

// The text a formatted body shows, as lines for a mail client that is handed plain text; the
// spaces the markup left before a break are dropped.
QString linesOf(const QTextDocument &document)
{
    // Drops spaces and tabs just before a newline or the end, so "Hi  \nthere " becomes
    // "Hi\nthere".
    static const QRegularExpression spacesAtLineEnds(QStringLiteral("[ \\t]+(?=\\n|$)"));
    return document.toPlainText().remove(spacesAtLineEnds);
}

QString plainTextOfHtml(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return linesOf(document);
}

// One row per field: a grey caption, then a frameless edit that takes the spare width. The new
// edit is returned so the caller can keep it.
QLineEdit *addField(QVBoxLayout *layout, const QString &caption)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(caption);
    label->setStyleSheet(QStringLiteral("color: rgb(143, 142, 148);"));
    auto *field = new QLineEdit;
    field->setFrame(false);
    row->addWidget(label);
    row->addWidget(field, 1);
    layout->addLayout(row);
    return field;
}

} // namespace

MailComposeViewController::MailComposeViewController(QObject *parent)
    : ViewController(parent)
{
}

MailComposeViewController::~MailComposeViewController() = default;

bool MailComposeViewController::canSendMail()
{
    // A lookup set by a test wins. Otherwise the desktop is queried, which can block for up to 3
    // seconds.
    const QString handler
        = replacedHandlerLookup() ? replacedHandlerLookup()() : desktopMailHandler();
    return !handler.isEmpty();
}

void MailComposeViewController::setMailHandlerLookup(std::function<QString()> lookup)
{
    replacedHandlerLookup() = std::move(lookup);
}

void MailComposeViewController::setMailProgram(const QString &program)
{
    // An empty name restores xdg-email, so there is always a program to run.
    mailProgram() = program.isEmpty() ? QStringLiteral("xdg-email") : program;
}

void MailComposeViewController::setMailProgramTimeout(std::chrono::milliseconds timeout)
{
    mailProgramTimeout() = timeout;
}

void MailComposeViewController::setToRecipients(const QStringList &to)
{
    m_message.to = to;
    // Before viewDidLoad the fields are null, so only the stored message changes; viewDidLoad
    // replays it into the fields.
    if (m_toField)
        m_toField->setText(to.join(QStringLiteral(", ")));
}

void MailComposeViewController::setSubject(const QString &subject)
{
    m_message.subject = subject;
    if (m_subjectField)
        m_subjectField->setText(subject);
}

void MailComposeViewController::setMessageBody(const QString &body, bool isHTML)
{
    // The HTML is kept so that viewDidLoad can show it formatted. The stored body is always plain
    // text for the mail program.
    m_htmlBody = isHTML ? body : QString();
    m_message.body = isHTML ? plainTextOfHtml(body) : body;
    if (!m_bodyField)
        return;
    if (isHTML)
        m_bodyField->setHtml(body);
    else
        m_bodyField->setPlainText(body);
}

void MailComposeViewController::addAttachment(
    const QString &path, const QString &mimeType, const QString &fileName)
{
    m_message.attachments << Attachment{path, mimeType, fileName};
}

MailComposeViewController::Message MailComposeViewController::message() const
{
    // Once the view exists, the fields override the stored values. The To field is split on commas
    // and blanks are dropped, so "a@x, ,b@y" gives two addresses.
    Message current = m_message;
    if (m_toField) {
        current.to.clear();
        for (const QString &address : m_toField->text().split(QLatin1Char(',')))
            if (!address.trimmed().isEmpty())
                current.to << address.trimmed();
    }
    if (m_subjectField)
        current.subject = m_subjectField->text();
    if (m_bodyField)
        current.body
            = m_htmlBody.isEmpty() ? m_bodyField->toPlainText() : linesOf(*m_bodyField->document());
    return current;
}

QStringList MailComposeViewController::sendArguments(
    const Message &message, const QStringList &attachmentPaths)
{
    // An empty subject or body is left out, and each attachment path gets its own --attach.
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << message.body;
    for (const QString &path : attachmentPaths)
        arguments << QStringLiteral("--attach") << path;
    // Each address as the value of --to: a bare "--attach" typed into the To field would
    // otherwise be read as an option and attach the file named after it. (xdg-email refuses
    // "--" as an end of options.)
    for (const QString &address : message.to)
        arguments << QStringLiteral("--to") << address;
    return arguments;
}

void MailComposeViewController::viewDidLoad()
{
    QWidget *root = view();
    // The white background and black text are set on the root, so every child widget inherits
    // them.
    root->setAutoFillBackground(true);
    root->setStyleSheet(QStringLiteral("background: white; color: black;"));
    auto *layout = new QVBoxLayout(root);

    auto *top = new QHBoxLayout;
    auto *cancelButton = new QPushButton(core::localizedString(QStringLiteral("Cancel")));
    auto *title = new QLabel(core::localizedString(QStringLiteral("New Message")));
    title->setAlignment(Qt::AlignCenter);
    auto *sendButton = new QPushButton(core::localizedString(QStringLiteral("Send")));
    // The object names let the buttons be found by name.
    cancelButton->setObjectName(QStringLiteral("cancel"));
    sendButton->setObjectName(QStringLiteral("send"));
    top->addWidget(cancelButton);
    top->addWidget(title, 1);
    top->addWidget(sendButton);
    layout->addLayout(top);
    connect(cancelButton, &QPushButton::clicked, this, &MailComposeViewController::cancel);
    connect(sendButton, &QPushButton::clicked, this, &MailComposeViewController::send);

    m_toField = addField(layout, core::localizedString(QStringLiteral("To:")));
    m_subjectField = addField(layout, core::localizedString(QStringLiteral("Subject:")));
    // The size is shown in whole kilobytes by integer division, so a 1500-byte file shows as 1 KB.
    for (const Attachment &attachment : std::as_const(m_message.attachments)) {
        auto *label = new QLabel(QStringLiteral("%1 (%2, %3 KB)")
                                     .arg(attachment.fileName, attachment.mimeType)
                                     .arg(QFile(attachment.path).size() / 1024));
        label->setObjectName(QStringLiteral("attachment"));
        layout->addWidget(label);
    }
    m_bodyField = new QTextEdit;
    layout->addWidget(m_bodyField, 1);

    // Replays what was set before the view loaded into the fields just made. The HTML form is used
    // when one was given.
    setToRecipients(m_message.to);
    setSubject(m_message.subject);
    if (m_htmlBody.isEmpty())
        setMessageBody(m_message.body);
    else
        setMessageBody(m_htmlBody, true);
}

QStringList MailComposeViewController::stageAttachments(QString *error) const
{
    // With no attachments, an empty list is returned and error stays empty, which send() treats as
    // success.
    if (m_message.attachments.isEmpty())
        return {};
    const QString temporary = core::temporaryDirectory();
    if (temporary.isEmpty()) {
        *error = QStringLiteral("No folder for the attachments.");
        return {};
    }
    // Kept after the screen goes: the mail client reads the files when the user sends.
    QTemporaryDir folder(QDir(temporary).filePath(QStringLiteral("mail-XXXXXX")));
    folder.setAutoRemove(false);
    // If no folder can be made, the error is set and nothing is staged.
    if (!folder.isValid()) {
        *error = QStringLiteral("No folder for the attachments.");
        return {};
    }
    QStringList paths;
    for (const Attachment &attachment : m_message.attachments) {
        // Only the last part of the name, so a name with slashes stays inside the folder.
        const QString name = QFileInfo(attachment.fileName).fileName();
        const QString staged
            = folder.filePath(name.isEmpty() ? QStringLiteral("attachment") : name);
        // The first copy that fails stops staging, and the error names the attachment as the
        // recipient sees it.
        if (!QFile::copy(attachment.path, staged)) {
            *error = QStringLiteral("The attachment %1 cannot be read.").arg(attachment.fileName);
            return {};
        }
        paths << staged;
    }
    return paths;
}

void MailComposeViewController::send()
{
    // A second Send is ignored once a result has been reported or while the program is running.
    if (m_finished || m_process)
        return;
    QString error;
    const QStringList attachments = stageAttachments(&error);
    // Failure is signalled by the error text, not by the list, because an empty list also means no
    // attachments.
    if (!error.isEmpty()) {
        finish(Result::Failed, error);
        return;
    }
    // The process is parented to the controller, so it is deleted along with it.
    m_process = new QProcess(this);
    connect(m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        // Only a normal exit with code 0 counts as sent. Anything else reports the program's
        // standard error as the reason.
        if (status == QProcess::NormalExit && code == 0)
            finish(Result::Sent);
        else
            finish(Result::Failed,
                QString::fromLocal8Bit(m_process->readAllStandardError()).trimmed());
    });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError failure) {
        // Only a failure to start is handled here; a run that starts and then fails is reported
        // through finished.
        if (failure == QProcess::FailedToStart)
            finish(Result::Failed, m_process->errorString());
    });
    // message() is read at this moment, so the user's last edits in the fields reach the program.
    m_process->start(mailProgram(), sendArguments(message(), attachments));
    // A mail program that never returns would hold the screen for good.
    QTimer::singleShot(mailProgramTimeout(), this, [this] {
        // Nothing is done if the process is gone, a result was already reported, or the program
        // has already exited.
        if (!m_process || m_finished || m_process->state() == QProcess::NotRunning)
            return;
        // Killing the process also raises finished, but the finish() call it leads to does nothing
        // once m_finished is set.
        m_process->kill();
        finish(Result::Failed, QStringLiteral("The mail program did not answer."));
    });
}

void MailComposeViewController::cancel()
{
    if (m_process)
        return; // the mail client has the message already
    finish(Result::Cancelled);
}

void MailComposeViewController::finish(Result result, const QString &error)
{
    if (m_finished)
        return;
    // The flag is set before the handler runs, so a handler that calls send, cancel or finish
    // again changes nothing.
    m_finished = true;
    if (m_onResult)
        m_onResult(this, result, error);
}

} // namespace ui

#include "moc_MailComposeViewController.cpp"
