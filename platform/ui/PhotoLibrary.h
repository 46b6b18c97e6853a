#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>

namespace ui {

// What a photo-library picker lists.
enum class LibraryMediaType { Videos = 0, Photos = 1 };

// One item of the library as a picker hands it over: the file's URL and what the list knows
// of it.
struct LibraryAsset {
    QUrl url;
    LibraryMediaType mediaType = LibraryMediaType::Videos;
    double duration = -1; // seconds; -1 for photos and for files whose length is unknown
    QImage thumbnail;
};

// The photo library as the desktop keeps it: the user's Videos and Pictures folders, and any
// folder beside or below them; the album folder stands for the saved-photos group. A group is
// the URL of a folder.
namespace PhotoLibrary {

// One row of a folder's listing.
struct Entry {
    enum class Kind { Parent, Folder, Media };
    Kind kind = Kind::Media;
    QString path;
};

// The folder a group URL stands for; an empty URL is the whole library of that type.
QString folderForGroup(const QUrl &group, LibraryMediaType type);

// Whether a file name is one of that media type, judged by its extension.
bool isMedia(const QString &fileName, LibraryMediaType type);

// The listing of a folder: its parent (when it has one), its visible subfolders, then its
// files of that type, each group by name. Empty when the folder cannot be read.
QList<Entry> entries(const QString &folder, LibraryMediaType type);

// Reads a file's duration and a thumbnail fitted into `thumbnailSize`. Slow: decodes a
// picture. A file that cannot be read gives a null thumbnail and duration -1. Any thread.
LibraryAsset describe(const QString &path, LibraryMediaType type, QSize thumbnailSize);

// A length as a list shows it: "0:07", "1:05", "1:00:00"; empty for a negative length.
QString durationText(double seconds);

// Finds the saved-photos group on a background queue and reports its URL, or why the folder
// cannot be read, there. Callers hop to the main queue themselves.
void enumerateSavedPhotosGroup(
    std::function<void(const QUrl &group)> found, std::function<void(const QString &error)> failed);

} // namespace PhotoLibrary
} // namespace ui
