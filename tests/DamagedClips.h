#pragma once

#include <QString>

namespace testsupport {

// Clips damaged the way files in a user's collection are (or an attacker makes them): made by
// the ffmpeg command, then one field of their MPEG-4 boxes overwritten (see Mp4Bytes). Each is
// made once per test program.

enum class DamagedTrack { Video, Audio };

// Bars with a tone, 4 s, whose video or audio track has the chunk at 2 s pointing at the end
// of the file: reading that track stops there as if the file had ended.
QString chunkPastEnd(DamagedTrack track);

// A song without pictures, 13 s of a stereo tone stored uncompressed (so that it takes three
// chunks), whose second chunk points at the end of the file: its sound stops at about 5.9 s.
QString songChunkPastEnd();

// Bars without sound, 4 s, whose H.264 decoder set-up is garbage: no picture can be decoded.
QString brokenDecoderSetup();

// Bars without sound, 4 s, 120 frames, with every frame lasting `ticks` of the track's 15360
// ticks a second and the track's stated length set to `length` ticks.
QString retimedClip(const QString &name, quint32 ticks, quint32 length);

// Bars without sound, 160 x 120, 1 s, with the track's display matrix {a, b, c, d, tx, ty}.
QString clipWithMatrix(
    const QString &name, double a, double b, double c, double d, double tx, double ty);

} // namespace testsupport
