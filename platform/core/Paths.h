#pragma once

#include <QString>

namespace core {

// The folders the program reads and writes. Each has an environment override
// (REELHUE_TMPDIR, REELHUE_DOCUMENTS, REELHUE_ALBUM, REELHUE_CONFIG, REELHUE_RESOURCES,
// REELHUE_VIDEOS, REELHUE_PICTURES) so tests can run in folders of their own.

// The app-private temporary folder: `reelhue-<uid>` under the system temporary folder, created
// with mode 0700. Empty when the folder cannot be made safely (it is a link, is not a folder, or
// belongs to someone else); never the system temporary folder itself.
QString temporaryDirectory();

// Removes everything inside the temporary folder; links are removed, never followed.
void emptyTemporaryDirectory();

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

// The settings file used by UserDefaults.
QString settingsFilePath();

} // namespace core
