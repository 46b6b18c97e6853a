/*
 * Writes a dub's sound as WAV. It converts the sound directly, or converts it to a working file,
 * mixes that with music into a second working file, and renames the mix onto the result.
 */
#include "dubbing/DubOutput.h"

#include "dubbing/Wav.h"
#include "platform/media/SoundToWav.h"

#include <QFile>
#include <cstdio>

bool writeDubOutput(const DubOutput &output, QString *error)
{
    // Without music there is no mixing; the sound is converted straight into `result`.
    if (output.music.isEmpty())
        return media::convertSoundToWav(output.sound, output.result, error);
    // A stale first working file is cleared before conversion.
    QFile::remove(output.temp1);
    if (!media::convertSoundToWav(output.sound, output.temp1, error))
        return false;
    const int mixed = wavMixTwo(QFile::encodeName(output.temp1).constData(),
        QFile::encodeName(output.music).constData(), QFile::encodeName(output.temp2).constData(),
        output.voiceGain, output.musicGain);
    // The converted sound is removed whether or not mixing succeeded.
    QFile::remove(output.temp1);
    // Any nonzero return from the mixer counts as failure.
    if (mixed != 0) {
        *error = QStringLiteral("the sound and the music could not be mixed");
        return false;
    }
    // Moved in one step, so the result is either the old file or the whole new one.
    if (std::rename(QFile::encodeName(output.temp2).constData(),
            QFile::encodeName(output.result).constData())
        != 0) {
        // A failed rename leaves `result` untouched and drops the mix.
        QFile::remove(output.temp2);
        *error = QStringLiteral("the mix could not be moved to %1").arg(output.result);
        return false;
    }
    return true;
}
