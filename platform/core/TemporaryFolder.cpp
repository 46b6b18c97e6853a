// The app-private temporary folder (declared in Paths.h): made private, marked as the app's own,
// locked by every running instance, and emptied only when this instance is the only one.

#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcTemporary, "reelhue.core.temporary")

namespace core {

namespace {

const char kMarkerName[] = ".reelhue-temporary";
const char kLockName[] = ".reelhue.lock";
const char kMarkerText[] = "Reelhue's working files: this folder is emptied when Reelhue starts.\n";

// The folder this process uses and the lock it holds on it; one per process.
struct Claim {
    QString wanted; // the folder asked for (the override or the default)
    QString path; // the folder in use: `wanted`, or a fresh one when `wanted` was refused
    int lock = -1; // open on the folder's lock file, holding a shared lock
};

std::mutex &claimMutex()
{
    static std::mutex mutex;
    return mutex;
}

Claim &claim()
{
    static Claim current;
    return current;
}

QByteArray native(const QString &folder, const char *name = nullptr)
{
    return QFile::encodeName(name ? QDir(folder).filePath(QLatin1String(name)) : folder);
}

bool isOwnFolder(const struct stat &st)
{
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// True when the folder carries the marker this app leaves in folders it made: a plain file
// of this user, not a link.
bool hasMarker(const QString &folder)
{
    struct stat st { };
    return ::lstat(native(folder, kMarkerName).constData(), &st) == 0 && S_ISREG(st.st_mode)
        && st.st_uid == ::getuid();
}

bool writeMarker(const QString &folder)
{
    const int fd = ::open(native(folder, kMarkerName).constData(),
        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, kMarkerText, sizeof kMarkerText - 1)
        == static_cast<ssize_t>(sizeof kMarkerText - 1);
    return ::close(fd) == 0 && written;
}

// Opens the folder's lock file and takes a shared lock, which every running instance holds
// for as long as it runs; -1 when that fails.
int lockShared(const QString &folder)
{
    const int fd = ::open(
        native(folder, kLockName).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    int rc;
    do
        rc = ::flock(fd, LOCK_SH);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Makes `folder` as this app's private folder, or accepts it when an earlier run made it
// (it carries the marker). Anything else at that name is left exactly as it is.
bool takeFolder(const QString &folder, QString *refusal)
{
    const QByteArray path = native(folder);
    if (::mkdir(path.constData(), 0700) == 0)
        return writeMarker(folder);
    if (errno != EEXIST) {
        *refusal = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st { };
    if (::lstat(path.constData(), &st) != 0 || !isOwnFolder(st)) {
        *refusal = QStringLiteral("it is not a folder of this user");
        return false;
    }
    if (!hasMarker(folder)) {
        *refusal = QStringLiteral("it was not made by Reelhue");
        return false;
    }
    return (st.st_mode & 0777) == 0700 || ::chmod(path.constData(), 0700) == 0;
}

// The system's temporary folder; empty when it does not exist (Qt answers an empty path then,
// which would put our folder wherever the program happens to run).
QString systemTemporaryFolder()
{
    const QString path = QDir::tempPath();
    return QDir::isAbsolutePath(path) ? path : QString();
}

// A new private folder beside the system's temporary files, for a run whose folder was refused.
QString freshFolder()
{
    const QString system = systemTemporaryFolder();
    if (system.isEmpty())
        return {};
    QByteArray pattern
        = native(QDir(system).filePath(QStringLiteral("reelhue-%1-XXXXXX").arg(::getuid())));
    if (!::mkdtemp(pattern.data()))
        return {};
    const QString folder = QFile::decodeName(pattern);
    return writeMarker(folder) ? folder : QString();
}

QString wantedFolder()
{
    const QString override = qEnvironmentVariable("REELHUE_TMPDIR");
    if (override.isEmpty()) {
        const QString system = systemTemporaryFolder();
        return system.isEmpty()
            ? QString()
            : QDir(system).filePath(QStringLiteral("reelhue-%1").arg(::getuid()));
    }
    QDir().mkpath(QFileInfo(override).absolutePath());
    return QFileInfo(override).absoluteFilePath();
}

void release(Claim &current)
{
    if (current.lock >= 0)
        ::close(current.lock);
    current = Claim{};
}

// The claim for the folder asked for now, made or remade when the request changed or the
// folder went away; the caller holds claimMutex().
Claim &currentClaim()
{
    Claim &current = claim();
    const QString wanted = wantedFolder();
    if (current.wanted == wanted && !current.path.isEmpty() && hasMarker(current.path))
        return current;
    release(current);
    current.wanted = wanted;
    QString refusal = QStringLiteral("there is no temporary folder");
    if (!wanted.isEmpty() && takeFolder(wanted, &refusal)) {
        current.path = wanted;
    } else {
        current.path = freshFolder();
        qCWarning(lcTemporary).noquote()
            << QStringLiteral("Not using %1 for working files (%2); using %3 instead.")
                   .arg(wanted, refusal, current.path.isEmpty() ? "nothing" : current.path);
    }
    if (!current.path.isEmpty()) {
        current.lock = lockShared(current.path);
        if (current.lock < 0)
            current.path.clear();
    }
    return current;
}

// Removes one entry of the folder; a link is removed, never followed.
void removeEntry(const QString &path)
{
    const QFileInfo entry(path);
    if (entry.isSymLink() || !entry.isDir())
        QFile::remove(path);
    else
        QDir(path).removeRecursively();
}

} // namespace

QString temporaryDirectory()
{
    std::lock_guard lock(claimMutex());
    return currentClaim().path;
}

bool emptyTemporaryDirectory()
{
    std::lock_guard lock(claimMutex());
    Claim &current = currentClaim();
    if (current.path.isEmpty())
        return false;
    // Only when no other instance holds its shared lock. A refused upgrade may have dropped
    // this instance's own lock, so it is taken again.
    if (::flock(current.lock, LOCK_EX | LOCK_NB) != 0) {
        qCWarning(lcTemporary).noquote()
            << QStringLiteral("%1 is in use by another running Reelhue; its files stay.")
                   .arg(current.path);
        ::flock(current.lock, LOCK_SH);
        return false;
    }
    const QDir dir(current.path);
    for (const QString &name :
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (name != QLatin1String(kMarkerName) && name != QLatin1String(kLockName))
            removeEntry(dir.filePath(name));
    }
    ::flock(current.lock, LOCK_SH);
    return true;
}

} // namespace core
