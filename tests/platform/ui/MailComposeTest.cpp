/*
 * Tests MailComposeViewController against a shell script set as the mail program. The script
 * records the arguments it receives, each ending in a NUL, writes refused to standard error and
 * exits with a chosen status. The run helper shows the screen, taps a named button and waits for
 * the result handler. Tests compare the reported result and error with the recorded arguments,
 * covering shell characters, HTML bodies, recipients that look like options, a hanging program,
 * failures and the screen's fields.
 */
#include "platform/core/Paths.h"
#include "platform/ui/MailComposeViewController.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

using namespace ui;

namespace {

using Result = MailComposeViewController::Result;

// Returns false when the file cannot be opened or not every byte was written. Execute permission
// is added only after a full write.
bool writeTestFile(const QString &path, const QByteArray &bytes, bool executable = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return true;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stand-in mail client: writes each argument it gets followed by a NUL, then exits with
// `status`.
class RecordingMailClient {
public:
    explicit RecordingMailClient(int status = 0)
    {
        // In the script, %1 becomes the record path and %2 the exit status. The script is made
        // executable and becomes the global mail program until this object is destroyed.
        const QString script = m_dir.filePath("mail-client");
        writeTestFile(script,
            QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"%1\"\necho refused >&2\nexit %2\n")
                .arg(record())
                .arg(status)
                .toUtf8(),
            true);
        MailComposeViewController::setMailProgram(script);
    }
    // Resets the global program so later tests start from the default.
    ~RecordingMailClient() { MailComposeViewController::setMailProgram({}); }
    QString record() const { return m_dir.filePath("arguments"); }
    QStringList arguments() const
    {
        // printf ends every argument with a NUL, so splitting leaves an empty string after the
        // last one. If the script never ran, the empty file gives one empty string, and removing
        // it yields an empty list.
        QStringList list = QString::fromUtf8(readFile(record())).split(QLatin1Char('\0'));
        list.removeLast(); // after the last NUL
        return list;
    }

private:
    QTemporaryDir m_dir;
};

struct Ending {
    Result result;
    QString error;
};

// A tap on the screen's "send" or "cancel" button, with the screen shown as a window of its
// own; the ending it reports.
std::optional<Ending> run(MailComposeViewController &composer, const char *button)
{
    std::optional<Ending> ending;
    composer.setResultHandler(
        [&](MailComposeViewController *, Result result, const QString &error) {
            ending = Ending{result, error};
        });
    composer.view()->show();
    EXPECT_TRUE(userinput::tap(composer.view()->findChild<QPushButton *>(button))) << button;
    // Waits up to 10000 for the handler. If it never fires, the empty optional comes back and the
    // caller's ASSERT on has_value fails.
    testsupport::runEventsUntil([&] { return ending.has_value(); }, 10000);
    return ending;
}

} // namespace

TEST(MailCompose, MailCanBeSentOnlyWithAMailHandler)
{
    for (const QString &handler : {QStringLiteral("thunderbird.desktop"), QString()}) {
        MailComposeViewController::setMailHandlerLookup([handler] { return handler; });
        // canSendMail follows only whether the lookup returns a non-empty handler. The lookup is
        // reset to the default afterwards.
        EXPECT_EQ(MailComposeViewController::canSendMail(), !handler.isEmpty())
            << handler.toStdString();
    }
    MailComposeViewController::setMailHandlerLookup({});
}

TEST(MailCompose, TheMailClientGetsEachPartAsOneArgument)
{
    RecordingMailClient client;
    QTemporaryDir work;
    // The file name holds a separator, a command substitution and both kinds of quote. If any
    // argument went through a shell, touch would create pwned in the working directory, which the
    // last check rules out.
    const QString hostile = QStringLiteral("v; touch pwned $(id) 'q' \"d\".mp4");
    const QString source = work.filePath(hostile);
    ASSERT_TRUE(writeTestFile(source, "movie bytes"));

    MailComposeViewController composer;
    composer.setSubject(QStringLiteral("Look; rm -rf ~"));
    composer.setMessageBody(QStringLiteral("two\nlines $(id)"));
    composer.addAttachment(source, QStringLiteral("video/mp4"), hostile);
    composer.view()->show();
    // The first line edit is the To field. The comma-separated text becomes two recipients.
    ASSERT_TRUE(userinput::type(
        composer.view()->findChildren<QLineEdit *>().first(), "a@example.org, b@example.org"));
    const std::optional<Ending> ending = run(composer, "send");

    ASSERT_TRUE(ending.has_value());
    EXPECT_EQ(ending->result, Result::Sent) << ending->error.toStdString();
    const QStringList arguments = client.arguments();
    // 5 arguments for utf8, subject and body, 2 for the attachment, and 2 for each of the two
    // recipients give 11.
    ASSERT_EQ(arguments.size(), 11) << arguments.join('|').toStdString();
    EXPECT_EQ(arguments.mid(0, 5),
        QStringList({"--utf8", "--subject", "Look; rm -rf ~", "--body", "two\nlines $(id)"}));
    EXPECT_EQ(arguments[5], QStringLiteral("--attach"));
    // The attachment goes under the name the recipient sees, in the app's temporary folder.
    EXPECT_EQ(QFileInfo(arguments[6]).fileName(), hostile);
    // The attachment is copied under its display name into the app's temporary folder, and the
    // copy holds the source's bytes.
    EXPECT_TRUE(arguments[6].startsWith(core::temporaryDirectory() + "/"));
    EXPECT_EQ(readFile(arguments[6]), QByteArray("movie bytes"));
    EXPECT_EQ(arguments.mid(7), QStringList({"--to", "a@example.org", "--to", "b@example.org"}));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("pwned")));
}

// An HTML body is shown formatted and reaches the mail client as the lines it shows; a plain
// body goes as it was written, whatever it holds.
TEST(MailCompose, AnHtmlBodyIsShownFormattedAndSentAsPlainLines)
{
    struct Case {
        const char *name;
        QString body;
        bool isHTML;
        QString text; // what the screen shows and the mail client gets
    } cases[] = {
        {"plain", "two\nlines <b>x</b>", false, "two\nlines <b>x</b>"},
        {"html", "<p>two</p><p>lines &amp; <b>x</b></p>", true, "two\nlines & x"},
        {"html with breaks", "one <p> two<br>three", true, "one\ntwo\nthree"},
    };
    for (const Case &c : cases) {
        RecordingMailClient client;
        MailComposeViewController composer;
        composer.setMessageBody(c.body, c.isHTML);
        const std::optional<Ending> ending = run(composer, "send");
        ASSERT_TRUE(ending.has_value()) << c.name;
        EXPECT_EQ(ending->result, Result::Sent) << c.name;
        const auto *shown = composer.view()->findChild<QTextEdit *>();
        ASSERT_NE(shown, nullptr);
        // Spaces at the end of a shown line cannot be seen.
        EXPECT_EQ(shown->toPlainText().remove(QRegularExpression(" +(?=\n|$)")), c.text) << c.name;
        // With no subject, attachment or recipient, only --utf8 and --body are passed.
        EXPECT_EQ(client.arguments(), (QStringList{"--utf8", "--body", c.text})) << c.name;
    }
}

TEST(MailCompose, ArgumentsOfAMessage)
{
    struct Case {
        const char *name;
        QStringList to;
        QStringList arguments;
    } cases[] = {
        {"only the attachment", {}, {"--utf8", "--attach", "/t/video.mp4"}},
        // Typed into the To field, these must stay addresses, not attach the user's key.
        {"recipients that look like options", {"--attach", "/home/u/.ssh/id_rsa"},
            {"--utf8", "--attach", "/t/video.mp4", "--to", "--attach", "--to",
                "/home/u/.ssh/id_rsa"}},
    };
    for (const Case &c : cases) {
        // All other message fields are empty. sendArguments is static, so no screen or process is
        // involved.
        const MailComposeViewController::Message message{c.to, {}, {}, {}};
        EXPECT_EQ(MailComposeViewController::sendArguments(message, {"/t/video.mp4"}), c.arguments)
            << c.name;
    }
}

TEST(MailCompose, AMailProgramThatNeverReturnsIsStoppedAndFails)
{
    QTemporaryDir work;
    const QString script = work.filePath("hanging-client");
    const QString started = work.filePath("started");
    // $$ is the script's own process ID. exec keeps that ID for sleep, so the recorded number
    // names the process that must be stopped.
    ASSERT_TRUE(writeTestFile(script,
        QStringLiteral("#!/bin/sh\necho $$ > \"%1\"\nexec sleep 600\n").arg(started).toUtf8(),
        true));
    MailComposeViewController::setMailProgram(script);
    MailComposeViewController::setMailProgramTimeout(std::chrono::milliseconds(300));
    MailComposeViewController composer;
    const std::optional<Ending> ending = run(composer, "send");
    // Both globals are restored before any ASSERT, since a failing ASSERT returns early and would
    // leave them set for later tests.
    MailComposeViewController::setMailProgram({});
    MailComposeViewController::setMailProgramTimeout(
        MailComposeViewController::kMailProgramTimeout);
    ASSERT_TRUE(ending.has_value());
    EXPECT_EQ(ending->result, Result::Failed);
    EXPECT_FALSE(ending->error.isEmpty());
    // The program was stopped, not left running.
    const QByteArray pid = readFile(started).trimmed();
    ASSERT_FALSE(pid.isEmpty());
    // /proc/<pid>/cmdline disappears once the process is gone. This relies on a Linux /proc.
    EXPECT_TRUE(testsupport::runEventsUntil(
        [&] { return !QFileInfo::exists(QStringLiteral("/proc/%1/cmdline").arg(QString(pid))); }));
}

TEST(MailCompose, EndingsReachTheResultHandler)
{
    QTemporaryDir work;
    const QString source = work.filePath("in.mp4");
    ASSERT_TRUE(writeTestFile(source, "movie"));
    {
        MailComposeViewController composer;
        // Cancel reports Cancelled without involving a mail program.
        const std::optional<Ending> ending = run(composer, "cancel");
        ASSERT_TRUE(ending.has_value());
        EXPECT_EQ(ending->result, Result::Cancelled);
    }
    {
        RecordingMailClient refusing(3);
        MailComposeViewController composer;
        composer.addAttachment(source, "video/mp4", "video.mp4");
        const std::optional<Ending> ending = run(composer, "send");
        ASSERT_TRUE(ending.has_value());
        EXPECT_EQ(ending->result, Result::Failed);
        // A nonzero exit is a failure, and the error is the program's standard error with its
        // trailing newline dropped.
        EXPECT_EQ(ending->error, QStringLiteral("refused"));
    }
    {
        MailComposeViewController::setMailProgram(work.filePath("no-such-mail-client"));
        MailComposeViewController composer;
        const std::optional<Ending> ending = run(composer, "send");
        MailComposeViewController::setMailProgram({});
        ASSERT_TRUE(ending.has_value());
        EXPECT_EQ(ending->result, Result::Failed);
    }
    {
        MailComposeViewController composer;
        // A missing attachment makes sending fail with a message.
        composer.addAttachment(work.filePath("missing.mp4"), "video/mp4", "video.mp4");
        const std::optional<Ending> ending = run(composer, "send");
        ASSERT_TRUE(ending.has_value());
        EXPECT_EQ(ending->result, Result::Failed);
        EXPECT_FALSE(ending->error.isEmpty());
    }
}

TEST(MailCompose, TheScreenShowsTheAttachmentAndTheFields)
{
    QTemporaryDir work;
    const QString source = work.filePath("in.mp4");
    ASSERT_TRUE(writeTestFile(source, QByteArray(4096, 'x')));
    MailComposeViewController composer;
    composer.setSubject(QStringLiteral("Hello"));
    composer.addAttachment(source, "video/mp4", "video.mp4");
    QWidget *view = composer.view();
    const QList<QLabel *> attachments = view->findChildren<QLabel *>("attachment");
    ASSERT_EQ(attachments.size(), 1);
    // 4096 bytes are shown as 4 KB.
    EXPECT_EQ(attachments[0]->text(), QStringLiteral("video.mp4 (video/mp4, 4 KB)"));
    const QList<QLineEdit *> fields = view->findChildren<QLineEdit *>();
    // Two line edits: the second is the subject field, which starts with the set subject.
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[1]->text(), QStringLiteral("Hello"));
    view->show();
    ASSERT_TRUE(userinput::type(fields[1], QStringLiteral(" again")));
    // Text typed into the field reaches message() straight away.
    EXPECT_EQ(composer.message().subject, QStringLiteral("Hello again"));
}
