#pragma once

#include <cstdio>

// Plain functions on 16-bit PCM WAV files through C streams. Any thread; no state between calls.

// Opens `path` and positions it at the first sample of its "data" chunk; fills the channel
// count, the sample rate, the frame count and, when asked, the file position of that sample.
// Null (with a console line for the first failures) when the file is not a simple 16-bit PCM
// WAV file with 1 to 8 channels and a 16-byte format chunk.
std::FILE *wavOpenInput(const char *path, unsigned *channels, unsigned *sampleRate,
    unsigned *frames, long *dataOffset = nullptr);

// Creates or truncates `path` and writes the 44-byte header for `frames` frames; returns the
// stream positioned after the header, or null (with a console line) when that fails.
std::FILE *wavWriteHeader(
    const char *path, unsigned channels, unsigned sampleRate, unsigned frames);

// Mixes the files at `pathA` and `pathB`, scaled by their gains, into `outPath` with A's
// channel count and the length of the longer input; a missing input counts as silence.
// Returns 0 when the output was written whole (its header always matching its samples) and
// -1 when nothing was mixed or the output could not be written, in which case no output is
// left behind.
int wavMixTwo(const char *pathA, const char *pathB, const char *outPath, float gainA, float gainB);
