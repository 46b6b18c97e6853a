// The app-private temporary folder (declared in Paths.h): a shared folder made private and marked
// as the app's own, holding one folder per running copy of the program. Each copy works only in
// its own folder and holds that folder's lock while it runs, so two copies never share a file
// under the fixed names the screens use ("output.mov", "merge.mov", ...). Emptying clears this
// copy's folder and the folders of copies that are no longer running.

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
const char kMarkerText[] = "Reelhue's working files: this folder is emptied when Reelhue starts.\n";
// In the shared folder: held while a copy makes its own folder or clears those of ended copies,
// so a folder is never cleared between being made and being locked.
const char kClaimsLockName[] = ".reelhue-claims.lock";
// In each copy's own folder: held by that copy for as long as it runs.
const char kLockName[] = ".reelhue.lock";
const char kCopyFolderPattern[] = "run-XXXXXX";

// The folders this process uses and the lock it holds; one per process.
struct Claim {
    QString wanted; // the shared folder asked for (the override or the default)
    QString shared; // the shared folder in use: `wanted`, or a fresh one when `wanted` was refused
    QString path; // this copy's own folder inside `shared`
    int lock = -1; // open on the own folder's lock file, holding an exclusive lock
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

// True when `path` is a folder of this user itself, not a link to one.
bool isOwnFolder(const QString &path)
{
    struct stat st { };
    return ::lstat(native(path).constData(), &st) == 0 && isOwnFolder(st);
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

int openLockFile(const QString &folder, const char *name, int flags)
{
    return ::open(native(folder, name).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | flags, 0600);
}

int lock(int fd, int operation)
{
    int rc;
    do
        rc = ::flock(fd, operation);
    while (rc != 0 && errno == EINTR);
    return rc;
}

// Runs `work` while holding the shared folder's claims lock; false when it cannot be taken.
template <typename Work> bool withClaimsLock(const QString &shared, Work work)
{
    const int fd = openLockFile(shared, kClaimsLockName, O_CREAT);
    if (fd < 0 || lock(fd, LOCK_EX) != 0) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    work();
    ::close(fd); // lets the lock go
    return true;
}

// Makes `folder` as this app's private shared folder, or accepts it when an earlier run made it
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

// A new private shared folder beside the system's temporary files, for a run whose folder was
// refused.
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

// Makes this copy's own folder in `shared` and locks it, under the claims lock so that no other
// copy clears it before it is locked.
void makeOwnFolder(Claim &current)
{
    withClaimsLock(current.shared, [&] {
        QByteArray pattern = native(current.shared, kCopyFolderPattern);
        if (!::mkdtemp(pattern.data()))
            return;
        const QString folder = QFile::decodeName(pattern);
        const int fd = openLockFile(folder, kLockName, O_CREAT | O_EXCL);
        if (fd >= 0 && lock(fd, LOCK_EX | LOCK_NB) == 0) {
            current.path = folder;
            current.lock = fd;
            return;
        }
        if (fd >= 0)
            ::close(fd);
        QDir(folder).removeRecursively();
    });
}

void release(Claim &current)
{
    if (current.lock >= 0)
        ::close(current.lock);
    current = Claim{};
}

// The claim for the folder asked for now, made or remade when the request changed or a folder
// went away; the caller holds claimMutex().
Claim &currentClaim()
{
    Claim &current = claim();
    const QString wanted = wantedFolder();
    if (current.wanted == wanted && !current.path.isEmpty() && hasMarker(current.shared)
        && isOwnFolder(current.path))
        return current;
    release(current);
    current.wanted = wanted;
    QString refusal = QStringLiteral("there is no temporary folder");
    if (!wanted.isEmpty() && takeFolder(wanted, &refusal)) {
        current.shared = wanted;
    } else {
        current.shared = freshFolder();
        qCWarning(lcTemporary).noquote()
            << QStringLiteral("Not using %1 for working files (%2); using %3 instead.")
                   .arg(wanted, refusal, current.shared.isEmpty() ? "nothing" : current.shared);
    }
    if (!current.shared.isEmpty())
        makeOwnFolder(current);
    return current;
}

// Removes one entry; a link is removed, never followed.
void removeEntry(const QString &path)
{
    const QFileInfo entry(path);
    if (entry.isSymLink() || !entry.isDir())
        QFile::remove(path);
    else
        QDir(path).removeRecursively();
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// True when `folder` is the own folder of a copy that is running: it holds the folder's lock.
bool isHeldByRunningCopy(const QString &folder)
{
    if (!isOwnFolder(folder))
        return false;
    const int fd = openLockFile(folder, kLockName, 0);
    if (fd < 0)
        return false;
    const bool held = lock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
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
    for (const QString &name : entriesOf(current.path))
        if (name != QLatin1String(kLockName))
            removeEntry(QDir(current.path).filePath(name));
    // What copies that are no longer running left: their folders, and anything else but the
    // shared folder's own mark and lock.
    const QString own = QFileInfo(current.path).fileName();
    withClaimsLock(current.shared, [&] {
        const QDir shared(current.shared);
        for (const QString &name : entriesOf(current.shared)) {
            if (name == own || name == QLatin1String(kMarkerName)
                || name == QLatin1String(kClaimsLockName)
                || isHeldByRunningCopy(shared.filePath(name)))
                continue;
            removeEntry(shared.filePath(name));
        }
    });
    return true;
}

} // namespace core
