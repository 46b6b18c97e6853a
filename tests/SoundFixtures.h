#pragma once

#include <QString>

namespace testsupport {

// Sound files the waveform and sample-reader tests read, made on first use in the fixture
// folder by the ffmpeg command (or written directly where ffmpeg would refuse to).

// A 440 Hz tone at half of full scale for 1.5 s, then 1.5 s of silence; mono 44.1 kHz 16-bit WAV.
QString toneThenSilence();
// A 440 Hz tone that swells from silence to full scale and fades again every 2 s, 8 s long;
// stereo 44.1 kHz AAC in M4A.
QString swellingTone();
// A 440 Hz tone at an eighth of full scale, mono, 48 kHz, 16-bit WAV, 2 s.
QString mono48k();
// 2 s of digital silence, stereo 44.1 kHz 16-bit WAV.
QString silence();
// A stereo 44.1 kHz AAC tone in M4A, 10 minutes long.
QString tenMinutesOfSound();
// A second of mono AAC in M4A whose sound data are all zero bytes: the file and its index
// are whole, but not one frame decodes.
QString undecodableFrames();
// A WAV file in IMA ADPCM whose header gives a sample size that decoder refuses, followed by a
// second's worth of data.
QString undecodableWav();

} // namespace testsupport
