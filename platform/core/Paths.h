#pragma once

#include <QString>

namespace core {

// The folders the program reads and writes. Each has an environment override
// (REELHUE_TMPDIR, REELHUE_DOCUMENTS, REELHUE_ALBUM, REELHUE_CONFIG, REELHUE_RESOURCES,
// REELHUE_VIDEOS, REELHUE_PICTURES, REELHUE_MUSIC) so tests can run in folders of their own.

// The app-private temporary folder: `reelhue-<uid>` under the system temporary folder (or the
// override), created with mode 0700 and marked as the app's own. A folder already at that name
// is used only when it carries the mark; anything else there (a folder of the user's, a link,
// another user's folder) is left untouched, and a fresh private folder is used instead, with a
// warning. While the program runs it holds a shared lock on the folder. Empty only when no
// private folder can be made at all; never the system temporary folder itself.
QString temporaryDirectory();

// Removes everything inside the temporary folder but its mark and lock, when no other running
// instance holds the folder's lock; links are removed, never followed. False when another
// instance uses the folder (nothing is removed then) or there is no folder.
bool emptyTemporaryDirectory();

// `<AppDataLocation>/Documents`, created on first use.
QString documentsDirectory();

// The folder holding the app's resources: the override, or the build tree's or installed
// `resources` folder next to the executable.
QString resourcesDirectory();

// The full path of a resource by name; empty when it does not exist.
QString resourcePath(const QString &name);

// The saved-videos album folder (`<MoviesLocation>/Reelhue`), created on first use.
QString albumDirectory();

// The saved-pictures album folder (`<PicturesLocation>/Reelhue`), created on first use.
QString pictureAlbumDirectory();

// The user's own videos (`<MoviesLocation>`) and pictures (`<PicturesLocation>`), where the
// photo-library picker starts; not created when missing.
QString videosDirectory();
QString picturesDirectory();
// The user's own music (`<MusicLocation>`), where the music picker looks; not created when
// missing.
QString musicDirectory();

// The settings file used by UserDefaults.
QString settingsFilePath();

} // namespace core
