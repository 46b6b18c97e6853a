#pragma once

#include <QString>

namespace core {

// The folders the program reads and writes. Each has an environment override
// (REELHUE_TMPDIR, REELHUE_DOCUMENTS, REELHUE_ALBUM, REELHUE_CONFIG, REELHUE_RESOURCES,
// REELHUE_VIDEOS, REELHUE_PICTURES, REELHUE_MUSIC) so tests can run in folders of their own.

// This running copy's own working folder, inside the app-private temporary folder
// `reelhue-<uid>` under the system temporary folder (or the override). The shared folder is
// created with mode 0700 and marked as the app's own; a folder already at that name is used
// only when it carries the mark, and anything else there (a folder of the user's, a link,
// another user's folder) is left untouched while a fresh private folder is used instead, with a
// warning. Each running copy works in a folder of its own inside it (mode 0700) and holds that
// folder's lock while it runs, so two copies never share a working file. Empty only when no
// private folder can be made at all; never the system temporary folder itself.
QString temporaryDirectory();

// Removes everything inside this copy's working folder but its lock, and everything in the
// shared folder that no running copy holds (the folders of copies that have ended, and what
// else is left there) but its mark and lock; links are removed, never followed. False when
// there is no folder.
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
