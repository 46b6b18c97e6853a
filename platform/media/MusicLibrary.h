#pragma once

#include "platform/media/MediaItem.h"

#include <QStringList>

// The user's music as the music picker offers it: the sound files of the Music folder
// (core::musicDirectory()) and of the folders below it.
namespace media::MusicLibrary {

// Whether a file name is that of a sound file, judged by its extension.
bool isSoundFileName(const QString &fileName);

// The sound files in `folder` and the folders below it, ordered by their path; links to
// folders are not followed, so a link back up cannot make the listing endless. Empty when the
// folder is missing or cannot be read.
QStringList songPaths(const QString &folder);

// What the library knows of the file at `path` before reading it: the file name as its title,
// no length, no picture and no asset URL.
MediaItem unreadItem(const QString &path);

// Reads the song at `path`: its title tag, its length, the picture attached to it, and whether
// its sound decodes (only then does the item get an asset URL). A file that is no song gets the
// reason instead: it is empty, it is not a sound file, or it has no audio track. Slow: opens and
// decodes the file, and waits for a file that is slow to answer. Any thread.
MediaItem describe(const QString &path);

} // namespace media::MusicLibrary
