#pragma once

#include <QImage>
#include <QString>

namespace media {

// Makes an MPEG-4 movie of one still picture with a sound: the picture encoded once as a key
// frame (H.264 through libx264, an odd side padded to even by repeating its last column or row)
// and shown for `seconds`, repeated by frames that only refer to it so that the track runs at
// more than one frame a second, as every video the media layer takes does; the first sound
// stream of `soundPath` copied as it is, packet for packet; the index at the front (fast start).
// The movie is written beside `moviePath` and renamed into place only when complete, so `moviePath`
// holds either what it held before or the whole new movie. False with `error` set when the picture
// is empty, the length is not positive, the sound file has no sound or the movie cannot be written.
// Any thread.
bool writeStillMovie(const QImage &picture, const QString &soundPath, double seconds,
    const QString &moviePath, QString *error);

} // namespace media
