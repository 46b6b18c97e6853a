#include "tests/screens/vine/PrivateKeyring.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace testsupport {

namespace {

const char kSessionMark[] = "REELHUE_PRIVATE_KEYRING";

// Run by dbus-run-session with the daemon and the command line of the test: starts the daemon
// (which makes and unlocks the login keyring with the password on its input), waits until it
// answers on the bus, runs the test and stops the daemon.
const char kSessionScript[] = R"(daemon="$1"; shift
printf %s throwaway | "$daemon" --foreground --unlock --components=secrets >/dev/null 2>&1 &
keyring=$!
tries=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
        grep -q true; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ]; then kill "$keyring"; echo "the keyring never answered"; exit 125; fi
    sleep 0.05
done
"$@"
status=$?
kill "$keyring"
wait "$keyring"
exit "$status"
)";

} // namespace

bool inPrivateKeyringSession()
{
    return qEnvironmentVariableIsSet(kSessionMark);
}

QString keyringDaemon()
{
    return QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
}

bool passesInPrivateKeyringSession(const QString &testName, QString *output)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kSessionMark), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char *folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(folder), home.filePath(QString::fromLatin1(folder)));
    const QString runtime = home.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // A desktop named here would make the keychain library look for its own wallet; a shard
    // or report setting of this run would keep the one case from running, or overwrite a report.
    for (const char *name :
        {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
            "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_OUTPUT", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QString::fromLatin1(name));

    QProcess session;
    session.setProcessEnvironment(environment);
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.start(QStringLiteral("dbus-run-session"),
        {QStringLiteral("--"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
            QString::fromLatin1(kSessionScript), QStringLiteral("sh"), keyringDaemon(),
            QCoreApplication::applicationFilePath(),
            QStringLiteral("--gtest_filter=%1").arg(testName)});
    const bool ended = session.waitForFinished(120000);
    if (!ended) {
        session.kill();
        session.waitForFinished();
    }
    *output = QString::fromLocal8Bit(session.readAll());
    return ended && session.exitStatus() == QProcess::NormalExit && session.exitCode() == 0
        && output->contains(QStringLiteral("[  PASSED  ] 1 test."));
}

} // namespace testsupport
