/*
 * Maps the desktop folders that stand for the photo library to listings, recognizes media by file
 * extension, and reads thumbnails and lengths. folderForGroup turns a group URL into a folder,
 * entries lists that folder and filters its files through isMedia, and describe reads one listed
 * file: photos through QImageReader, videos through media::Asset and media::ImageGenerator.
 * durationText formats describe's duration for display. enumerateSavedPhotosGroup checks the album
 * folder on the global queue and calls its callbacks on that queue.
 */
#include "platform/ui/PhotoLibrary.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/Paths.h"
#include "platform/media/Asset.h"
#include "platform/media/ImageGenerator.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace ui::PhotoLibrary {

namespace {

const QStringList &videoExtensions()
{
    // A fixed list checked against suffixes that isMedia lowercases first, so every entry must
    // stay lowercase.
    static const QStringList extensions = {QStringLiteral("mp4"), QStringLiteral("m4v"),
        QStringLiteral("mov"), QStringLiteral("3gp"), QStringLiteral("mkv"), QStringLiteral("avi"),
        QStringLiteral("webm"), QStringLiteral("mpg"), QStringLiteral("mpeg")};
    return extensions;
}

const QStringList &photoExtensions()
{
    // Built once, on first use, from the formats Qt's image plugins report, lowercased; the photo
    // set therefore depends on which plugins are installed.
    static const QStringList extensions = [] {
        QStringList formats;
        for (const QByteArray &format : QImageReader::supportedImageFormats())
            formats << QString::fromLatin1(format).toLower();
        return formats;
    }();
    return extensions;
}

QImage videoThumbnail(const std::shared_ptr<media::Asset> &asset, QSize size)
{
    media::ImageGenerator generator(asset);
    // Applying the preferred track transform makes a rotated recording come out upright, and the
    // maximum size keeps the frame within the requested box.
    generator.setAppliesPreferredTrackTransform(true);
    generator.setMaximumSize(core::Size{double(size.width()), double(size.height())});
    return generator.copyCGImageAtTime(core::MediaTime::zero());
}

QImage photoThumbnail(const QString &path, QSize size)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Scales only when the header gives a size. KeepAspectRatio fits 4000x3000 into 120x120 as
    // 120x90; expandedTo keeps a very thin picture at least 1 pixel wide, e.g. 10000x10 gives
    // 120x0, which becomes 120x1. With an unknown size the full picture is read.
    if (full.isValid())
        reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

} // namespace

QString folderForGroup(const QUrl &group, LibraryMediaType type)
{
    // A local-file URL gives its own absolute folder; any other URL, including an empty one, gives
    // the user's Videos or Pictures folder.
    if (group.isLocalFile())
        return QDir(group.toLocalFile()).absolutePath();
    return type == LibraryMediaType::Videos ? core::videosDirectory() : core::picturesDirectory();
}

bool isMedia(const QString &fileName, LibraryMediaType type)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // A name without a suffix never counts, in either type.
    if (suffix.isEmpty())
        return false;
    return (type == LibraryMediaType::Videos ? videoExtensions() : photoExtensions())
        .contains(suffix);
}

QList<Entry> entries(const QString &folder, LibraryMediaType type)
{
    const QDir dir(folder);
    // A missing or unreadable folder gives no rows at all, not even a parent row.
    if (!dir.exists() || !QFileInfo(folder).isReadable())
        return {};
    QList<Entry> list;
    // The parent row holds the folder above, e.g. /home/u for /home/u/Videos; a root folder gets
    // no parent row.
    if (!dir.isRoot())
        list.append({Entry::Kind::Parent, QFileInfo(dir.absolutePath()).absolutePath()});
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    // Subfolders come first, then files, each group sorted by name ignoring case.
    for (const QFileInfo &info : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, order))
        list.append({Entry::Kind::Folder, info.absoluteFilePath()});
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files, order)) {
        if (isMedia(info.fileName(), type))
            list.append({Entry::Kind::Media, info.absoluteFilePath()});
    }
    return list;
}

LibraryAsset describe(const QString &path, LibraryMediaType type, QSize thumbnailSize)
{
    LibraryAsset asset;
    asset.url = QUrl::fromLocalFile(path);
    asset.mediaType = type;
    if (type == LibraryMediaType::Photos) {
        asset.thumbnail = photoThumbnail(path, thumbnailSize);
        return asset;
    }
    const std::shared_ptr<media::Asset> media = media::Asset::fromFile(path);
    // The first accessor reads the file; only then does the status tell.
    const double seconds = media->duration().seconds();
    if (media->status() == media::Asset::Status::Failed)
        return asset;
    asset.duration = seconds;
    asset.thumbnail = videoThumbnail(media, thumbnailSize);
    return asset;
}

QString durationText(double seconds)
{
    // Written as !(seconds >= 0) so NaN is rejected along with negatives such as -1.
    if (!(seconds >= 0))
        return {};
    // Rounds to whole seconds before splitting: 65 gives "1:05", and 3599.6 rounds to 3600, giving
    // "1:00:00".
    const long total = std::lround(seconds);
    const long hours = total / 3600;
    const long minutes = total / 60 % 60;
    const long rest = total % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(rest, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

void enumerateSavedPhotosGroup(
    std::function<void(const QUrl &)> found, std::function<void(const QString &)> failed)
{
    // The callbacks move into the task and run on the global queue, not on the main thread.
    core::globalQueue().async([found = std::move(found), failed = std::move(failed)] {
        const QString folder = core::albumDirectory();
        const QFileInfo info(folder);
        // An empty path, a non-folder or an unreadable folder reports failure with the path;
        // either callback may be empty and is then skipped.
        if (folder.isEmpty() || !info.isDir() || !info.isReadable()) {
            if (failed)
                failed(QStringLiteral("The saved photos album cannot be read: %1").arg(folder));
            return;
        }
        if (found)
            found(QUrl::fromLocalFile(folder));
    });
}

} // namespace ui::PhotoLibrary
