/*
 * Builds WAV files byte by byte for tests and reads them back by fixed offsets. wavBytes writes a
 * RIFF header, a format chunk cut or padded to spec.formatSize bytes, any extra chunks and a data
 * chunk of little-endian 16-bit samples, and always writes byte rate and block align for two-byte
 * samples, whatever spec.bits says. readWav walks no chunks: it takes the fields at their places
 * in the canonical 44-byte header and every following pair of bytes as a sample. isCanonicalPcm
 * then checks those fields against each other and against the file's length.
 */
#include "tests/WavFixtures.h"

#include <QFile>
#include <QtEndian>

namespace testsupport {

namespace {

void append16(QByteArray &bytes, uint16_t value)
{
    // Made little-endian before its two bytes are copied, so the file has the same bytes on any
    // host.
    const uint16_t le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), 2);
}

void append32(QByteArray &bytes, uint32_t value)
{
    const uint32_t le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), 4);
}

uint16_t at16(const QByteArray &bytes, int offset)
{
    // No bounds check: readWav reads only offsets its size checks cover.
    return qFromLittleEndian<uint16_t>(bytes.constData() + offset);
}

uint32_t at32(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<uint32_t>(bytes.constData() + offset);
}

} // namespace

std::vector<int16_t> constantFrames(unsigned frames, const std::vector<int16_t> &frame)
{
    std::vector<int16_t> samples;
    // Three frames of {100, -100} give 100, -100, 100, -100, 100, -100.
    samples.reserve(static_cast<size_t>(frames) * frame.size());
    for (unsigned i = 0; i < frames; ++i)
        samples.insert(samples.end(), frame.begin(), frame.end());
    return samples;
}

QByteArray wavBytes(const WavSpec &spec)
{
    // Two bytes per sample; a dataSize override changes only the size written in the header, never
    // the samples written.
    const uint32_t sampleBytes = static_cast<uint32_t>(spec.samples.size() * 2);
    const uint32_t dataSize = spec.dataSize.value_or(sampleBytes);
    QByteArray format;
    append16(format, spec.formatTag);
    append16(format, static_cast<uint16_t>(spec.channels));
    append32(format, spec.rate);
    // Stereo at 44100 Hz gives a byte rate of 176400 and a block align of 4.
    append32(format, spec.rate * spec.channels * 2);
    append16(format, static_cast<uint16_t>(spec.channels * 2));
    append16(format, spec.bits);
    // Pads with zeros past the 16 standard bytes, or cuts the chunk short: a formatSize of 12
    // drops block align and bits.
    format.resize(spec.formatSize, '\0');

    QByteArray bytes("RIFF");
    // The RIFF size counts what follows its own 8 bytes: "WAVE", the format chunk's header and
    // body, extra chunks, and the data chunk's header and declared size; a canonical file with 400
    // sample bytes gives 436.
    append32(bytes, 4 + 8 + spec.formatSize + spec.chunksBeforeData.size() + 8 + dataSize);
    bytes.append("WAVEfmt ");
    append32(bytes, spec.formatSize);
    bytes.append(format);
    bytes.append(spec.chunksBeforeData);
    bytes.append("data");
    append32(bytes, dataSize);
    for (int16_t sample : spec.samples)
        append16(bytes, static_cast<uint16_t>(sample));
    return bytes;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

std::optional<WavContents> readWav(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 44)
        return std::nullopt;
    WavContents wav;
    wav.riff = bytes.mid(0, 4);
    wav.riffSize = at32(bytes, 4);
    wav.wave = bytes.mid(8, 4);
    wav.fmt = bytes.mid(12, 4);
    wav.formatSize = at32(bytes, 16);
    wav.formatTag = at16(bytes, 20);
    wav.channels = at16(bytes, 22);
    wav.rate = at32(bytes, 24);
    wav.byteRate = at32(bytes, 28);
    wav.blockAlign = at16(bytes, 32);
    wav.bits = at16(bytes, 34);
    wav.data = bytes.mid(36, 4);
    wav.dataSize = at32(bytes, 40);
    // An odd last byte is left out.
    for (int offset = 44; offset + 1 < bytes.size(); offset += 2)
        wav.samples.push_back(static_cast<int16_t>(at16(bytes, offset)));
    wav.fileSize = bytes.size();
    return wav;
}

testing::AssertionResult isCanonicalPcm(const WavContents &wav)
{
    const QByteArray ids = wav.riff + wav.wave + wav.fmt + wav.data;
    // Compared together, so any wrong id fails with all four shown.
    if (ids != "RIFFWAVEfmt data")
        return testing::AssertionFailure() << "chunk ids " << ids.constData();
    if (wav.formatSize != 16 || wav.formatTag != 1 || wav.bits != 16)
        return testing::AssertionFailure()
            << "format " << wav.formatSize << "/" << wav.formatTag << "/" << wav.bits;
    if (wav.blockAlign != wav.channels * 2 || wav.byteRate != wav.rate * wav.blockAlign)
        return testing::AssertionFailure()
            << "block align " << wav.blockAlign << ", byte rate " << wav.byteRate;
    // 400 data bytes need a 444-byte file and a RIFF size of 436.
    if (wav.dataSize != wav.fileSize - 44 || wav.riffSize != wav.dataSize + 36)
        return testing::AssertionFailure()
            << "sizes " << wav.riffSize << "/" << wav.dataSize << " for a file of " << wav.fileSize;
    return testing::AssertionSuccess();
}

} // namespace testsupport
