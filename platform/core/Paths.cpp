#include "platform/core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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

} // namespace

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
