#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace testsupport {

// What goes into a small WAV file written by a test; the defaults make a plain 16-bit PCM
// stereo file at 44100 Hz, and each field can be bent to make a faulty one.
struct WavSpec {
    uint32_t channels = 2;
    uint32_t rate = 44100;
    std::vector<int16_t> samples; // interleaved
    uint32_t formatSize = 16; // bytes of the format chunk; more are written as zeros
    uint16_t formatTag = 1;
    uint16_t bits = 16;
    QByteArray chunksBeforeData; // whole chunks (id, size, body) between "fmt " and "data"
    std::optional<uint32_t> dataSize; // the "data" size written; by default that of `samples`
};

// `frames` frames holding the same value on every channel listed (one value per channel).
std::vector<int16_t> constantFrames(unsigned frames, const std::vector<int16_t> &frame);

// The bytes of the file `spec` describes.
QByteArray wavBytes(const WavSpec &spec);

// Writes `bytes` to `path`; true when all were written.
bool writeBytes(const QString &path, const QByteArray &bytes);

// A WAV file as read back by the tests, from the canonical 44-byte layout.
struct WavContents {
    QByteArray riff, wave, fmt, data; // the four ids
    uint32_t riffSize = 0, formatSize = 0, rate = 0, byteRate = 0, dataSize = 0;
    uint16_t formatTag = 0, channels = 0, blockAlign = 0, bits = 0;
    std::vector<int16_t> samples; // everything after the header
    qint64 fileSize = 0;
    int16_t sample(unsigned frame, unsigned channel) const
    {
        return samples.at(static_cast<size_t>(frame) * channels + channel);
    }
    unsigned frames() const { return channels ? samples.size() / channels : 0; }
};

// Reads the file at `path`; nothing when it does not exist or is shorter than 44 bytes.
std::optional<WavContents> readWav(const QString &path);

// Success when `wav` has the canonical 44-byte header of 16-bit PCM and every size in it
// matches the samples that follow; else what differs.
testing::AssertionResult isCanonicalPcm(const WavContents &wav);

} // namespace testsupport
