/*
 * Checks how desktop applications are found and started for an Open In menu.
 * DesktopApplications::launchCommand turns a desktop entry's Exec line and a file path into an
 * argument list. forMimeType reads entries from the XDG data folders.
 * DocumentInteractionController lists the matches in an ActionSheet and starts the one that is
 * tapped. setLookup replaces the folder search with a lambda, and the tests that set one reset it
 * with an empty lookup. The file name is built from shell punctuation, so any splitting or
 * expansion would show up in the arguments or as an extra file.
 */
#include "platform/ui/ActionSheet.h"
#include "platform/ui/DesktopApplications.h"
#include "platform/ui/DocumentInteractionController.h"
#include "platform/ui/PhoneWindow.h"
#include "tests/ScopedEnvironment.h"
#include "tests/TestSupport.h"
#include "tests/UserInput.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// A file name that a shell would split, expand and run.
const QString kHostileName = QStringLiteral("clip; touch pwned $(id) `id` 'q' \"d\" *.mp4");

bool writeText(const QString &path, const QString &text)
{
    // Makes the parent folders first. The result is true only when the file opens and every UTF-8
    // byte is written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

QString readText(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as a null string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Points the XDG data folders at the test's own for its length.
class DataFolders {
public:
    // Keeps the current values so the destructor can put them back.
    DataFolders(const QString &home, const QString &dirs)
        : m_home(qgetenv("XDG_DATA_HOME"))
        , m_dirs(qgetenv("XDG_DATA_DIRS"))
    {
        testenv::replace("XDG_DATA_HOME", QFile::encodeName(home));
        testenv::replace("XDG_DATA_DIRS", QFile::encodeName(dirs));
    }
    ~DataFolders()
    {
        testenv::replace("XDG_DATA_HOME", m_home);
        testenv::replace("XDG_DATA_DIRS", m_dirs);
    }

private:
    QByteArray m_home, m_dirs;
};

// Builds a small application entry. extra goes into the main group. The trailing action group has
// a Name of its own, so a test can tell whether the name came from the main group.
QString entry(const QString &name, const QString &types, const QString &extra = {})
{
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=player %%f\n"
                          "MimeType=%2\n%3\n[Desktop Action other]\nName=Not this\n")
        .arg(name, types, extra);
}

} // namespace

TEST(DesktopApplications, LaunchCommandsKeepTheFileOneArgument)
{
    const QString path = QStringLiteral("/videos/") + kHostileName;
    const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    // Each case pairs an Exec line with the argument list it should give, and an empty list means
    // the line is refused. %f and the path-only codes pass the path unchanged, while %U passes the
    // encoded URL. %i and %c drop out, %% becomes %, and a line with no field code gets the path
    // appended. A field code inside quotes yields nothing.
    struct Case {
        QString exec;
        QStringList command;
    } cases[] = {
        {"mpv -- %f", {"mpv", "--", path}},
        {"vlc --started-from-file %U", {"vlc", "--started-from-file", url}},
        {"\"/opt/My Player/run\" --open=%f", {"/opt/My Player/run", "--open=" + path}},
        {"totem %i %c %F", {"totem", path}},
        {"viewer", {"viewer", path}},
        {"echo 100%% \"a\\\"b\" %f", {"echo", "100%", "a\"b", path}},
        {"", {}},
        // A field code inside quotes puts the name into a string a shell would run: refused.
        {"sh -c \"ffplay %f\"", {}},
        {"sh -c \"open '%U' && exit\"", {}},
        {"\"/opt/My Player/run\" \"--title=100%%\" %f",
            {"/opt/My Player/run", "--title=100%", path}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DesktopApplications::launchCommand(c.exec, path), c.command)
            << c.exec.toStdString();
    // Full encoding turns the spaces into percent escapes, so the %U case also gets the name as a
    // single word.
    EXPECT_EQ(url.count(QLatin1Char(' ')), 0);
}

TEST(DesktopApplications, RegisteredApplicationsComeFromTheDataFolders)
{
    QTemporaryDir root;
    const QString home = root.filePath("home");
    const QString system = root.filePath("system");
    // The home and system folders both hold player.desktop, and only the home copy should count.
    ASSERT_TRUE(
        writeText(home + "/applications/player.desktop", entry("Home Player", "video/mp4;")));
    ASSERT_TRUE(
        writeText(system + "/applications/player.desktop", entry("System Player", "video/mp4;")));
    ASSERT_TRUE(writeText(system + "/applications/editor.desktop",
        entry("Editor", "image/png;video/mp4;video/quicktime;")));
    ASSERT_TRUE(writeText(system + "/applications/viewer.desktop", entry("Viewer", "image/png;")));
    ASSERT_TRUE(writeText(
        system + "/applications/gone.desktop", entry("Gone", "video/mp4;", "Hidden=true")));
    ASSERT_TRUE(writeText(system + "/applications/shell.desktop",
        QStringLiteral("[Desktop Entry]\nType=Application\nName=Shell\nExec=sh -c \"play %f\"\n"
                       "MimeType=video/mp4;\n")));
    ASSERT_TRUE(writeText(system + "/applications/link.desktop",
        QStringLiteral("[Desktop Entry]\nType=Link\nName=Link\nURL=x\nMimeType=video/mp4;\n")));
    // This is set only after the files exist, and it is restored when the test ends.
    DataFolders folders(home, system);

    QStringList names;
    for (const DesktopApplications::Application &app :
        DesktopApplications::forMimeType("video/mp4"))
        names << app.name;
    names.sort();
    // The home entry shadows the system entry of the same file name, and Viewer lacks video/mp4.
    // The hidden entry, the Link entry and the entry that quotes its field code are all left out.
    // The order is not fixed, which is why the names are sorted.
    EXPECT_EQ(names, QStringList({"Editor", "Home Player"}));
    EXPECT_TRUE(DesktopApplications::forMimeType("audio/x-wav").isEmpty());
}

TEST(DocumentInteractionController, WithoutAnApplicationNoMenuIsShown)
{
    DesktopApplications::setLookup(
        [](const QString &) { return QList<DesktopApplications::Application>(); });
    PhoneWindow window;
    window.makeKeyAndVisible();
    DocumentInteractionController controller(QUrl::fromLocalFile("/videos/out.mp4"));
    EXPECT_EQ(controller.mimeType(), QStringLiteral("video/mp4"));
    // When no application is found, presenting returns false and builds no menu.
    EXPECT_FALSE(controller.presentOpenInMenu(window.rect(), &window, true));
    EXPECT_EQ(controller.menu(), nullptr);
    DesktopApplications::setLookup({});
}

TEST(DocumentInteractionController, TheChosenApplicationGetsTheFileAsOneArgument)
{
    QTemporaryDir work;
    const QString video = work.filePath(kHostileName);
    ASSERT_TRUE(writeText(video, "video"));
    const QString record = work.filePath("arguments.txt");
    const QString script = work.filePath("record.sh");
    // The script writes the argument count and then each argument on its own line into a .part
    // file, then renames it, so the record file appears only when it is complete.
    ASSERT_TRUE(writeText(script,
        QStringLiteral("printf '%s\\n' \"$#\" \"$@\" > \"%1.part\" && mv \"%1.part\" \"%1\"\n")
            .arg(record)));
    QString asked;
    DesktopApplications::setLookup([&](const QString &type) {
        asked = type;
        // There are two entries, so the test also checks that the second button starts the second
        // entry.
        return QList<DesktopApplications::Application>{{"other.desktop", "Other", "false %f"},
            {"recorder.desktop", "Recorder", "/bin/sh \"" + script + "\" %f"}};
    });
    PhoneWindow window;
    window.makeKeyAndVisible();
    DocumentInteractionController controller(QUrl::fromLocalFile(video));
    QString startedId;
    bool started = false;
    QObject::connect(&controller, &DocumentInteractionController::didEndSendingToApplication,
        [&](const QString &id, bool ok) {
            startedId = id;
            started = ok;
        });

    ASSERT_TRUE(controller.presentOpenInMenu(window.rect(), &window, true));
    ASSERT_NE(controller.menu(), nullptr);
    ASSERT_EQ(controller.menu()->itemCount(), 2);
    EXPECT_EQ(controller.menu()->itemButton(1)->text(), QStringLiteral("Recorder"));
    ASSERT_TRUE(userinput::tap(controller.menu()->itemButton(1)));
    // Starting is asynchronous, so the test waits up to 10000 ms for the record file.
    ASSERT_TRUE(testsupport::runEventsUntil([&] { return QFile::exists(record); }, 10000));
    DesktopApplications::setLookup({});

    EXPECT_EQ(asked, QStringLiteral("video/mp4"));
    EXPECT_EQ(startedId, QStringLiteral("recorder.desktop"));
    EXPECT_TRUE(started);
    // A count of 1 and an argument equal to the full path show the name reached the program as one
    // word.
    EXPECT_EQ(readText(record), "1\n" + video + "\n");
    // No file named by text inside the name appeared, so no part of the name was run.
    EXPECT_FALSE(QFile::exists(work.filePath("pwned")));
}
