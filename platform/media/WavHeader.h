#pragma once

#include <array>
#include <cstdint>

namespace media {

constexpr int kWavHeaderSize = 44;

// The canonical 44-byte header of a 16-bit PCM WAV file holding `frames` frames of `channels`
// interleaved samples at `sampleRate`, little-endian. Sizes wrap at 32 bits as the format's do.
std::array<uint8_t, kWavHeaderSize> wavHeader(
    uint32_t channels, uint32_t sampleRate, uint32_t frames);

} // namespace media
