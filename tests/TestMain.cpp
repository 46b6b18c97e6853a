#include "platform/core/ProcessEnd.h"
#include "platform/core/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Variable {
    const char *name;
    const char *value;
};

// Headless Qt, surfaceless EGL, the build's resources and private folders.
constexpr Variable kTestEnvironment[] = {
#include "TestEnvironment.inc"
};

// Every variable a test changes, each defined before any thread starts when it is not set
// already, with a value that means what its absence means (tests/ScopedEnvironment.h says
// why). The program reads an empty value of its own variables as unset.
constexpr Variable kChangedByTests[] = {
    {"TMPDIR", "/tmp"},
    {"XDG_DATA_DIRS", "/usr/local/share:/usr/share"},
    // No case may reach a developer's own session bus (its keyring) by default.
    {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/reelhue-test-bus"},
    {"REELHUE_TMPDIR", ""},
    {"REELHUE_DOCUMENTS", ""},
    {"REELHUE_ALBUM", ""},
    {"REELHUE_VIDEOS", ""},
    {"REELHUE_PICTURES", ""},
    {"REELHUE_MUSIC", ""},
    {"REELHUE_CONFIG", ""},
    {"REELHUE_RESOURCES", ""},
    {"REELHUE_DEVICE", ""},
    {"REELHUE_CAMERA", ""},
    {"REELHUE_MICROPHONE", ""},
    {"REELHUE_CA_BUNDLE", ""},
    {"REELHUE_PROMO_URL", ""},
    {"REELHUE_VINE_API", ""},
    {"REELHUE_VINE_MEDIA", ""},
    {"REELHUE_VINE_TIMEOUT", ""},
};

// Gives each test case folders of its own (working files, documents, album, pickers, settings),
// removed when the case ends. The cases of one executable run one after another in a few
// processes, and several processes run at once: files or settings left by one case must not
// change what another sees.
class PrivateFolders : public ::testing::EmptyTestEventListener {
public:
    explicit PrivateFolders(QString home)
        : m_home(std::move(home))
    {
    }

    void OnTestStart(const ::testing::TestInfo &) override
    {
        m_run = std::make_unique<QTemporaryDir>(m_home + QStringLiteral("/run-XXXXXX"));
        if (!m_run->isValid()) {
            ADD_FAILURE() << "cannot make a private folder under " << m_home.toStdString();
            return;
        }
        setFolder("REELHUE_TMPDIR", "tmp");
        setFolder("REELHUE_DOCUMENTS", "Documents");
        setFolder("REELHUE_ALBUM", "Album");
        setFolder("REELHUE_VIDEOS", "Videos");
        setFolder("REELHUE_PICTURES", "Pictures");
        setFolder("REELHUE_MUSIC", "Music");
        setFolder("REELHUE_CONFIG", "config");
        // The process-wide defaults opened their file when first used: open this case's.
        core::UserDefaults::standard().reload();
    }

    void OnTestEnd(const ::testing::TestInfo &) override { m_run.reset(); }

private:
    void setFolder(const char *variable, const char *name)
    {
        qputenv(variable, QFile::encodeName(m_run->filePath(QLatin1String(name))));
    }

    QString m_home;
    std::unique_ptr<QTemporaryDir> m_run;
};

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    for (const Variable &variable : kTestEnvironment) {
        // Tests run headless unless the caller chose a platform (screenshots under Xvfb).
        if (qstrcmp(variable.name, "QT_QPA_PLATFORM") == 0
            && !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            continue;
        qputenv(variable.name, variable.value);
    }
    for (const Variable &variable : kChangedByTests)
        if (!qEnvironmentVariableIsSet(variable.name))
            qputenv(variable.name, variable.value);
    // The same for the one whose meaning when unset depends on the user.
    if (!qEnvironmentVariableIsSet("XDG_DATA_HOME"))
        qputenv("XDG_DATA_HOME", QFile::encodeName(QDir::homePath() + "/.local/share"));
    const QString home = qEnvironmentVariable("REELHUE_TEST_HOME");
    if (!QDir().mkpath(home))
        return 1;
    ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateFolders(home));
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    // Ends the way the program does: through the event loop's quit, so what waits for the
    // application's end (export threads still to be joined) runs, then the workers the cases
    // left end before the process destroys its static objects.
    QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    app.exec();
    core::endWorkers();
    return result;
}
