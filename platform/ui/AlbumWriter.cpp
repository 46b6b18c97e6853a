#include "platform/ui/AlbumWriter.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

QString errnoText(int errnoValue)
{
    return QString::fromLocal8Bit(std::strerror(errnoValue));
}

// Makes the folder and any missing parents; returns 0 or the error number that stopped it.
int makeFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0755) == 0)
        return 0;
    if (errno == EEXIST)
        return QFileInfo(path).isDir() ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    const QString parent = QFileInfo(path).absolutePath();
    if (parent == path)
        return ENOENT;
    if (const int failed = makeFolder(parent))
        return failed;
    return ::mkdir(native.constData(), 0755) == 0 || errno == EEXIST ? 0 : errno;
}

// Writes every byte of `source` into `target`; returns 0 or the error number.
int copyBytes(int source, int target)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(target, buffer + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += put;
        }
    }
}

// Renames without replacing; 0 or the error number. Where the file system cannot promise
// that (EINVAL), an existing name is looked for first.
int renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    struct stat st { };
    if (::lstat(to.constData(), &st) == 0)
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// Errors by which a file system says it has no hard links (vfat and exFAT answer EPERM).
bool meansNoHardLinks(int error)
{
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK;
}

} // namespace

int AlbumWriter::hardLink(const QByteArray &from, const QByteArray &to) const
{
    return ::link(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// Gives the finished copy a name of its own in the album: the video's name, then "name-2",
// "name-3"... Neither a hard link nor the no-replace rename used where there are no hard
// links ever replaces a video saved earlier under the same name.
QString AlbumWriter::moveUnderFreeName(
    const QString &partial, const QString &folder, const QFileInfo &video, int *error) const
{
    const QString base = video.completeBaseName();
    const QString suffix = video.suffix().isEmpty() ? QString() : QLatin1Char('.') + video.suffix();
    const QByteArray from = QFile::encodeName(partial);
    bool linking = true;
    for (int n = 1;; ++n) {
        const QString name
            = n == 1 ? base + suffix : QStringLiteral("%1-%2%3").arg(base).arg(n).arg(suffix);
        const QByteArray to = QFile::encodeName(QDir(folder).filePath(name));
        int failed = linking ? hardLink(from, to) : renameWithoutReplacing(from, to);
        if (linking && meansNoHardLinks(failed)) {
            linking = false;
            failed = renameWithoutReplacing(from, to);
        }
        if (failed == 0)
            return QFile::decodeName(to);
        if (failed != EEXIST) {
            *error = failed;
            return {};
        }
    }
}

AlbumWriter::AlbumWriter(QString albumFolder)
    : m_albumFolder(std::move(albumFolder))
{
}

void AlbumWriter::writeVideoAtPathToSavedPhotosAlbum(const QString &path, Completion completion)
{
    core::globalQueue().async([folder = m_albumFolder, path, completion = std::move(completion)] {
        const Result result = AlbumWriter(folder).writeVideo(path);
        core::mainQueue().async([completion, result] {
            if (completion)
                completion(result);
        });
    });
}

AlbumWriter::Result AlbumWriter::failureForErrno(int errnoValue)
{
    switch (errnoValue) {
    case EACCES:
    case EPERM:
        return {{}, kAccessUserDenied, QStringLiteral("Access to the album was denied.")};
    case EROFS:
        return {{}, kAccessGloballyDenied, QStringLiteral("The album cannot be written to.")};
    default:
        return {{}, kWriteFailed, errnoText(errnoValue)};
    }
}

AlbumWriter::Result AlbumWriter::writeVideo(const QString &path) const
{
    const QByteArray sourcePath = QFile::encodeName(path);
    const int source = ::open(sourcePath.constData(), O_RDONLY | O_CLOEXEC);
    struct stat st { };
    if (source < 0 || ::fstat(source, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) {
        const int error = source < 0 ? errno : 0;
        if (source >= 0)
            ::close(source);
        return {{}, kDataUnavailable,
            error ? errnoText(error) : QStringLiteral("The video file is empty or not a file.")};
    }

    const QString folder = m_albumFolder.isEmpty() ? core::albumDirectory() : m_albumFolder;
    if (const int error = makeFolder(folder)) {
        ::close(source);
        return failureForErrno(error);
    }

    QByteArray partial = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".saving-XXXXXX")));
    const int target = ::mkostemp(partial.data(), O_CLOEXEC);
    if (target < 0) {
        const int error = errno;
        ::close(source);
        return failureForErrno(error);
    }
    int error = copyBytes(source, target);
    ::close(source);
    if (!error && (::fchmod(target, 0644) != 0 || ::fsync(target) != 0))
        error = errno;
    if (::close(target) != 0 && !error)
        error = errno;
    QString saved;
    if (!error)
        saved = moveUnderFreeName(QFile::decodeName(partial), folder, QFileInfo(path), &error);
    ::unlink(partial.constData()); // gone already when it was renamed
    if (error)
        return failureForErrno(error);
    return {QUrl::fromLocalFile(saved), 0, {}};
}

} // namespace ui
