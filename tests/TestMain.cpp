#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Variable {
    const char *name;
    const char *value;
};

// Headless Qt, surfaceless EGL, the build's resources and private folders.
constexpr Variable kTestEnvironment[] = {
#include "TestEnvironment.inc"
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
    // Each test process gets folders of its own, removed when it ends: tests run in parallel,
    // and settings or working files shared between them would make results depend on timing.
    const QString home = qEnvironmentVariable("REELHUE_TEST_HOME");
    QDir().mkpath(home);
    QTemporaryDir run(home + QStringLiteral("/run-XXXXXX"));
    if (!run.isValid())
        return 1;
    qputenv("REELHUE_TMPDIR", QFile::encodeName(run.filePath(QStringLiteral("tmp"))));
    qputenv("REELHUE_DOCUMENTS", QFile::encodeName(run.filePath(QStringLiteral("Documents"))));
    qputenv("REELHUE_ALBUM", QFile::encodeName(run.filePath(QStringLiteral("Album"))));
    qputenv("REELHUE_VIDEOS", QFile::encodeName(run.filePath(QStringLiteral("Videos"))));
    qputenv("REELHUE_PICTURES", QFile::encodeName(run.filePath(QStringLiteral("Pictures"))));
    qputenv("REELHUE_MUSIC", QFile::encodeName(run.filePath(QStringLiteral("Music"))));
    qputenv("REELHUE_CONFIG", QFile::encodeName(run.filePath(QStringLiteral("config"))));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
