#include "platform/core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

QString fromEnvironment(const char *name)
{
    return qEnvironmentVariable(name);
}

QString ensureDirectory(const QString &path)
{
    if (path.isEmpty())
        return {};
    QDir().mkpath(path);
    return QDir(path).absolutePath();
}

// Makes `path` as a private folder of this user, or checks that the existing one is such a
// folder. A link planted at that name by someone else is refused, never followed.
bool makePrivateDirectory(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st { };
    if (::lstat(native.constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 0777) != 0700)
        return ::chmod(native.constData(), 0700) == 0;
    return true;
}

} // namespace

QString temporaryDirectory()
{
    QString path = fromEnvironment("REELHUE_TMPDIR");
    if (!path.isEmpty()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        path = QFileInfo(path).absoluteFilePath();
    } else {
        path = QDir(QDir::tempPath()).filePath(QStringLiteral("reelhue-%1").arg(::getuid()));
    }
    if (!makePrivateDirectory(path))
        return {};
    return path;
}

void emptyTemporaryDirectory()
{
    const QString path = temporaryDirectory();
    if (path.isEmpty())
        return;
    QDir dir(path);
    const auto entries
        = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !entry.isDir())
            QFile::remove(entry.absoluteFilePath());
        else
            QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

QString documentsDirectory()
{
    QString path = fromEnvironment("REELHUE_DOCUMENTS");
    if (path.isEmpty())
        path = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                   .filePath(QStringLiteral("Documents"));
    return ensureDirectory(path);
}

QString resourcesDirectory()
{
    const QString path = fromEnvironment("REELHUE_RESOURCES");
    if (!path.isEmpty())
        return QDir(path).absolutePath();
    const QString appDir = QCoreApplication::applicationDirPath();
    for (const QString &candidate :
        {appDir + QStringLiteral("/../resources"), appDir + QStringLiteral("/resources"),
            appDir + QStringLiteral("/../share/reelhue/resources")}) {
        if (QFileInfo(candidate).isDir())
            return QDir(candidate).absolutePath();
    }
    return QDir(appDir + QStringLiteral("/../resources")).absolutePath();
}

QString resourcePath(const QString &name)
{
    const QString path = QDir(resourcesDirectory()).filePath(name);
    return QFileInfo::exists(path) ? path : QString();
}

QString albumDirectory()
{
    QString path = fromEnvironment("REELHUE_ALBUM");
    if (path.isEmpty())
        path = QDir(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation))
                   .filePath(QStringLiteral("Reelhue"));
    return ensureDirectory(path);
}

QString pictureAlbumDirectory()
{
    QString path = fromEnvironment("REELHUE_ALBUM");
    if (!path.isEmpty())
        path = QDir(path).filePath(QStringLiteral("Pictures"));
    else
        path = QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                   .filePath(QStringLiteral("Reelhue"));
    return ensureDirectory(path);
}

QString videosDirectory()
{
    const QString path = fromEnvironment("REELHUE_VIDEOS");
    if (!path.isEmpty())
        return QDir(path).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
}

QString picturesDirectory()
{
    const QString path = fromEnvironment("REELHUE_PICTURES");
    if (!path.isEmpty())
        return QDir(path).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString settingsFilePath()
{
    QString dir = fromEnvironment("REELHUE_CONFIG");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    return QDir(ensureDirectory(dir)).filePath(QStringLiteral("Reelhue.ini"));
}

} // namespace core
