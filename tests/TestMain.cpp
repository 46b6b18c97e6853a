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
    const QString home = qEnvironmentVariable("REELHUE_TEST_HOME");
    if (!QDir().mkpath(home))
        return 1;
    ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateFolders(home));
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    // Ends the way the program does, through the event loop's quit, so what waits for the
    // application's end (export threads still to be joined) runs before the process goes.
    QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    app.exec();
    return result;
}
