#pragma once

namespace media {

// The sample rate FFmpeg's AAC encoder writes sound of `rate` at: the same rate when the encoder
// takes it (the usual rates up to 48 kHz), else 44100.
int aacSampleRateFor(int rate);

} // namespace media
