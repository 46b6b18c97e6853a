/*
 * Fills a 16-bit PCM WAV header field by field with explicit little-endian stores, so the bytes
 * are the same on any host.
 */
#include "platform/media/WavHeader.h"

#include <cstring>

namespace media {

namespace {

void put16(uint8_t *at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void put32(uint8_t *at, uint32_t value)
{
    put16(at, value);
    put16(at + 2, value >> 16);
}

} // namespace

std::array<uint8_t, kWavHeaderSize> wavHeader(
    uint32_t channels, uint32_t sampleRate, uint32_t frames)
{
    // Two bytes per sample: 1000 stereo frames give 4000 data bytes, and the RIFF size is then
    // 4036, the file's length less its first 8 bytes.
    const uint32_t dataSize = frames * channels * 2;
    std::array<uint8_t, kWavHeaderSize> header{};
    uint8_t *h = header.data();
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + dataSize);
    std::memcpy(h + 8, "WAVE", 4);
    std::memcpy(h + 12, "fmt ", 4);
    put32(h + 16, 16);
    put16(h + 20, 1); // PCM
    put16(h + 22, channels);
    put32(h + 24, sampleRate);
    put32(h + 28, sampleRate * channels * 2);
    put16(h + 32, channels * 2);
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, dataSize);
    return header;
}

} // namespace media
