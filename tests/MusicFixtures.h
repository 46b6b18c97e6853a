#pragma once

#include <QString>

namespace testsupport {

// A music folder of a few kinds of file, made by the ffmpeg command (once per test program)
// and copied into `folder`, which is created:
//   "Harbour.mp3"      title tag "Harbour Lights", 3 s, a red 64 x 32 PNG cover
//   "plain.m4a"        no title tag, 2 s, a blue 40 x 40 JPEG cover
//   "Live/Encore.ogg"  title tag "Encore" on its stream, 1 s, no cover
//   "silent-data.m4a"  a whole file whose sound data do not decode (undecodableFrames())
//   "broken.mp3"       text, not a song
//   "notes.txt"        text
// False when a file could not be made.
bool fillMusicFolder(const QString &folder);

} // namespace testsupport
