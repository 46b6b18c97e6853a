/*
 * Reads and writes the headers of 16-bit PCM WAV files through C stdio. wavOpenInput checks a
 * fixed 36-byte prefix, then walks the chunks to "data" and returns the stream positioned there;
 * the caller closes it. wavWriteHeader creates the output, writes a header built by
 * media::wavHeader and returns the stream ready for samples. If that write fails, it discards the
 * file.
 */
#include "dubbing/Wav.h"

#include "dubbing/WavDiscard.h"

#include "platform/core/ConsoleLog.h"
#include "platform/media/WavHeader.h"

#include <QFile>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned kMaxChannels = 8;

uint32_t get16(const uint8_t *at)
{
    // Little-endian assembly: bytes 0x44 0xAC give 0xAC44, which is 44100.
    return at[0] | (at[1] << 8);
}

uint32_t get32(const uint8_t *at)
{
    return get16(at) | (get16(at + 2) << 16);
}

QString pathText(const char *path)
{
    return QFile::decodeName(path);
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Only the plain layout is read: a 16-byte format chunk right after the form type, 16-bit PCM,
// and a channel count the mixer's blocks can hold.
bool isSimplePcm(const uint8_t *header)
{
    // Standard WAV offsets: 16 is the format chunk size, 20 the format code (1 is PCM), 22 the
    // channel count, 24 the sample rate and 34 the bits per sample.
    const unsigned channels = get16(header + 22);
    return std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0
        && std::memcmp(header + 12, "fmt ", 4) == 0 && get32(header + 16) == 16
        && get16(header + 20) == 1 && get16(header + 34) == 16 && channels >= 1
        && channels <= kMaxChannels;
}

} // namespace

std::FILE *wavOpenInput(
    const char *path, unsigned *channels, unsigned *sampleRate, unsigned *frames, long *dataOffset)
{
    std::FILE *file = std::fopen(path, "rb");
    if (!file) {
        core::consoleLog(QStringLiteral("Failed to open input file \"%1\": %2")
                             .arg(pathText(path), errorText(errno)));
        return nullptr;
    }
    uint8_t header[36];
    // Cleared so the logged text reflects this read; a short read at end of file sets no error of
    // its own.
    errno = 0;
    if (std::fread(header, 1, sizeof header, file) < sizeof header) {
        core::consoleLog(QStringLiteral("Failed to read header from input file \"%1\": %2")
                             .arg(pathText(path), errorText(errno)));
        std::fclose(file);
        return nullptr;
    }
    if (!isSimplePcm(header)) {
        core::consoleLog(QStringLiteral("\"applyplugin\" has very limited support for sound "
                                        "files types. The file \"%1\" is not a simple 16bit PCM "
                                        "Wave File.")
                             .arg(pathText(path)));
        std::fclose(file);
        return nullptr;
    }
    const unsigned channelCount = get16(header + 22);
    *channels = channelCount;
    *sampleRate = get32(header + 24);
    // The 16-byte format chunk ends at byte 36, exactly where the header read stopped, so the next
    // chunk header is read from here.
    for (;;) {
        uint8_t chunk[8];
        if (std::fread(chunk, 1, sizeof chunk, file) < sizeof chunk)
            break;
        const uint32_t size = get32(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0) {
            *frames = size / (channelCount * 2);
            if (dataOffset)
                *dataOffset = std::ftell(file);
            return file;
        }
        // Chunks are skipped by exactly their size, without a pad byte.
        if (std::fseek(file, static_cast<long>(size), SEEK_CUR) != 0)
            break;
    }
    // Reached when no "data" chunk is found; no console line is written.
    std::fclose(file);
    return nullptr;
}

std::FILE *wavWriteHeader(const char *path, unsigned channels, unsigned sampleRate, unsigned frames)
{
    std::FILE *file = std::fopen(path, "wb");
    if (!file) {
        core::consoleLog(QStringLiteral("Failed to open output file \"%1\": %2")
                             .arg(pathText(path), errorText(errno)));
        return nullptr;
    }
    const auto header = media::wavHeader(channels, sampleRate, frames);
    if (std::fwrite(header.data(), 1, header.size(), file) < header.size()) {
        core::consoleLog(QStringLiteral("Failed to write header to output file \"%1\": %2")
                             .arg(pathText(path), errorText(errno)));
        // The partly written file is closed and removed, so no truncated header is left behind.
        wavDiscardOutput(file, path);
        return nullptr;
    }
    return file;
}
