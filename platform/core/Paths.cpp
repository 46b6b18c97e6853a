/*
 * Resolves the app's folders, each from its environment override when set, otherwise from Qt's
 * standard locations or the executable's folder. The album, documents and settings folders are
 * created on the way through ensureDirectory, while the user's own media folders and the resources
 * folder are only located.
 */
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
    // An empty path stays empty rather than becoming the current folder; any other is created with
    // its parents and returned in absolute form.
    if (path.isEmpty())
        return {};
    QDir().mkpath(path);
    return QDir(path).absolutePath();
}

// One of the user's own folders: the override, or the desktop's folder of that kind. Not
// created when missing: the program only reads these.
QString userFolder(const char *override, QStandardPaths::StandardLocation location)
{
    const QString path = fromEnvironment(override);
    if (!path.isEmpty())
        return QDir(path).absolutePath();
    return QStandardPaths::writableLocation(location);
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
    // Checked in this order: the build tree's sibling folder, a folder beside the executable, then
    // the installed share location; the first one that is a folder wins.
    for (const QString &candidate :
        {appDir + QStringLiteral("/../resources"), appDir + QStringLiteral("/resources"),
            appDir + QStringLiteral("/../share/reelhue/resources")}) {
        if (QFileInfo(candidate).isDir())
            return QDir(candidate).absolutePath();
    }
    // When none exists, the first candidate's path is returned anyway.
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
    // With the album override set, pictures go to a Pictures subfolder of it, which keeps them
    // apart from the videos albumDirectory puts there.
    if (!path.isEmpty())
        path = QDir(path).filePath(QStringLiteral("Pictures"));
    else
        path = QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                   .filePath(QStringLiteral("Reelhue"));
    return ensureDirectory(path);
}

QString videosDirectory()
{
    return userFolder("REELHUE_VIDEOS", QStandardPaths::MoviesLocation);
}

QString picturesDirectory()
{
    return userFolder("REELHUE_PICTURES", QStandardPaths::PicturesLocation);
}

QString musicDirectory()
{
    return userFolder("REELHUE_MUSIC", QStandardPaths::MusicLocation);
}

QString settingsFilePath()
{
    QString dir = fromEnvironment("REELHUE_CONFIG");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    // The configuration folder is created before the file name is joined, so whoever writes the
    // settings finds the parent folder present.
    return QDir(ensureDirectory(dir)).filePath(QStringLiteral("Reelhue.ini"));
}

} // namespace core
