#pragma once

#include <QString>

namespace media {

class Asset;

// Converts the first sound track of the file at `source` (any container and codec FFmpeg
// reads) to 16-bit stereo PCM at 44100 Hz in a WAV file with the canonical 44-byte header,
// streaming in blocks so memory does not grow with the sound's length. `destination` is
// replaced only when the whole file was written; on failure it is left as it was and `error`
// says why. Blocks the calling thread (any thread).
bool convertSoundToWav(const QString &source, const QString &destination, QString *error);

// The same for the first sound track of `asset`, a file's or a composition's (its gaps read as
// silence).
bool convertSoundToWav(const Asset &asset, const QString &destination, QString *error);

} // namespace media
