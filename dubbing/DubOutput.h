#pragma once

#include <QString>

// The file a finished dub hands on: 16-bit stereo PCM WAV at 44100 Hz. Main thread.
struct DubOutput {
    QString sound; // the new sound (AAC in MPEG-4)
    QString music; // mix mode: the music under it, a 16-bit WAV at 44100 Hz; empty otherwise
    float voiceGain = 1; // mix mode: the gains of the two
    float musicGain = 1;
    QString temp1; // mix mode: working files for the converted sound and the mix
    QString temp2;
    QString result; // where the result goes
};

// Dub mode: the new sound converted into `result`. Mix mode: the new sound converted to
// `temp1`, mixed with the music into `temp2` by the gains, and that moved to `result`;
// `temp1` is removed. Whatever fails, `result` is left as it was and false comes back with
// `error` set.
bool writeDubOutput(const DubOutput &output, QString *error);
