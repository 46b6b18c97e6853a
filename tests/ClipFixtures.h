#pragma once

#include "tests/ClipReading.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace testsupport {

// Small clips the media tests read, made on first use in a folder that lasts for the test
// program's run. The plain clips come from the ffmpeg command (made once for all the build
// tree's tests and copied); the rotated one is made through the media layer itself.

// Runs a program with an argument list; true when it exits with 0. `output` gets stdout.
bool runTool(const QString &program, const QStringList &arguments, QString *output = nullptr);

// The folder the fixtures live in.
QString fixtureDirectory();

// A clip made by the ffmpeg command from lavfi sources (`inputs`, e.g. "sine=frequency=440")
// with `options` for the output, named `name` in the fixture folder; made once. Empty when
// ffmpeg fails.
QString ffmpegClip(const QString &name, const QStringList &inputs, const QStringList &options);

// A copy of `source` (a clip made by ffmpegClip) whose streams are stored unchanged under a
// display rotation of `degrees` (as ffprobe gives it: -90 for a phone's upright clip), named
// `name` in the fixture folder; made once. Empty when ffmpeg fails.
QString withDisplayRotation(const QString &name, const QString &source, int degrees);

// 160 x 120 colour bars at 30 frames a second with a 440 Hz stereo tone, 10 s long.
QString barsWithTone();
// The same pictures stored with a display matrix turning them 90 degrees: (0, 1, -1, 0, 120, 0).
QString barsRotated();
// Colour bars without a sound track, 10 s.
QString barsWithoutAudio();
// Bars with tone, 0.5 s.
QString shortClip();
// One colour all over ("red", "blue", "#00ff00"...), 64 x 48, 1 s, no sound.
QString solidColour(const QString &colour);
// A grey picture of any size (odd ones too), 0.5 s, no sound; 4:4:4 so odd sizes stay whole.
QString sizedClip(int width, int height);
// A still picture as a clip of `seconds` at 30 frames a second, no sound, encoded without loss
// (4:2:0) so flat areas keep their colours; made once per name.
QString pictureClip(const QString &name, const QImage &picture, double seconds = 1);
// A grey picture that brightens steadily from black by 15 levels a second, 160 x 120 at 30
// frames a second with a 440 Hz stereo tone, `seconds` long (at most 16): the grey of any
// frame tells its time (clockTime). Encoded without loss, so the greys stay exact.
QString clockClip(int seconds);
// A clock clip whose sound runs on for a tenth of a second after its last frame.
QString clockClipWithSoundTail(int seconds);
// The time a frame of a clock clip shows, in seconds, read at the frame's centre; -1 for no
// frame.
double clockTime(const QImage &frame);
// A tone without pictures, 3 s, AAC in M4A.
QString toneOnly();
// A mono tone at 22.05 kHz, AAC in M4A, 3 s.
QString monoTone();
// The loudest sample of a file's sound in dB (about -91 for silence); NaN when unreadable.
double maxVolume(const QString &path);
// The same between `from` and `to` seconds.
double maxVolume(const QString &path, double from, double to);
// The mean level of a file's sound in dB; NaN when unreadable.
double meanVolume(const QString &path);
// A text file with a video file's extension.
QString notMedia();

// The size and checksum of every packet of a file's first sound stream, read without decoding
// by the ffmpeg command ("size hash" each): two files whose lists are equal carry the same
// sound, byte for byte. Empty when the file has no sound.
QStringList soundPacketChecksums(const QString &path);
// Byte offsets of the first top-level 'moov' and 'mdat' boxes of an MPEG-4 file (-1 if absent).
std::pair<qint64, qint64> moovAndMdatOffsets(const QString &path);

} // namespace testsupport
