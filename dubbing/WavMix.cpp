#include "dubbing/Wav.h"

#include "dubbing/WavDiscard.h"
#include "platform/core/ConsoleLog.h"
#include "platform/media/WavHeader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr unsigned kBlockFrames = 2048;
constexpr unsigned kMixRate = 44100;

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

// One mixer input; a file that cannot be read counts as missing: stereo at 44100 Hz, no frames.
struct Input {
    InputFile file;
    unsigned channels = 2;
    unsigned rate = kMixRate;
    unsigned frames = 0;

    explicit Input(const char *path)
    {
        unsigned c = 0, r = 0, n = 0;
        file.reset(wavOpenInput(path, &c, &r, &n));
        if (file) {
            channels = c;
            rate = r;
            frames = n;
        }
    }
    // True when `count` whole frames were read into `block`.
    bool read(std::vector<int16_t> &block, unsigned count)
    {
        return file && std::fread(block.data(), channels * 2, count, file.get()) == count;
    }
};

int16_t mixSample(int16_t a, float gainA, int b, float gainB)
{
    // Each product is truncated towards zero on its own, in single precision; the sum is
    // clipped to the sample range (in double, so huge gains cannot overflow an int).
    const double sum = std::trunc(static_cast<float>(a) * gainA)
        + static_cast<double>(std::trunc(static_cast<float>(b) * gainB));
    return static_cast<int16_t>(std::clamp(sum, -32768.0, 32767.0));
}

// Mixes `frames` frames of B into A's block in place; B is averaged over its channels when
// the channel counts differ.
void mixBlock(std::vector<int16_t> &a, unsigned channelsA, float gainA,
    const std::vector<int16_t> &b, unsigned channelsB, float gainB, unsigned frames)
{
    for (unsigned i = 0; i < frames; ++i) {
        const int16_t *bFrame = b.data() + static_cast<size_t>(i) * channelsB;
        int mean = 0;
        if (channelsA != channelsB) {
            int sum = 0;
            for (unsigned j = 0; j < channelsB; ++j)
                sum += bFrame[j];
            mean = sum / static_cast<int>(channelsB);
        }
        int16_t *aFrame = a.data() + static_cast<size_t>(i) * channelsA;
        for (unsigned j = 0; j < channelsA; ++j) {
            const int bSample = channelsA == channelsB ? bFrame[j] : mean;
            aFrame[j] = mixSample(aFrame[j], gainA, bSample, gainB);
        }
    }
}

// Sets the header's sizes to the frames actually written, for an output cut short.
bool rewriteHeader(std::FILE *out, unsigned channels, unsigned frames)
{
    const auto header = media::wavHeader(channels, kMixRate, frames);
    return std::fseek(out, 0, SEEK_SET) == 0
        && std::fwrite(header.data(), 1, header.size(), out) == header.size();
}

} // namespace

int wavMixTwo(const char *pathA, const char *pathB, const char *outPath, float gainA, float gainB)
{
    Input a(pathA);
    Input b(pathB);
    if (!a.file && !b.file)
        return -1;
    if (a.rate != kMixRate || (b.file && b.rate != kMixRate)) {
        core::consoleOut(QStringLiteral("must 44100"));
        return -1;
    }
    const unsigned total = std::max(a.frames, b.frames);
    std::FILE *out = wavWriteHeader(outPath, a.channels, kMixRate, total);
    if (!out)
        return -1;

    std::vector<int16_t> blockA(static_cast<size_t>(kBlockFrames) * a.channels);
    std::vector<int16_t> blockB(static_cast<size_t>(kBlockFrames) * b.channels);
    unsigned written = 0;
    bool failed = false;
    while (written < total) {
        const unsigned count = std::min(total - written, kBlockFrames);
        const bool aFull = a.read(blockA, count);
        const bool bShort = !b.read(blockB, count);
        if (!aFull && bShort)
            break;
        // A block a read could not fill is silent as a whole, not only its unread part.
        if (!aFull)
            std::fill(blockA.begin(), blockA.end(), 0);
        else if (bShort)
            std::fill(blockB.begin(), blockB.end(), 0);
        mixBlock(blockA, a.channels, gainA, blockB, b.channels, gainB, count);
        if (std::fwrite(blockA.data(), a.channels * 2, count, out) < count) {
            failed = true;
            break;
        }
        written += count;
    }
    if (!failed && written < total)
        failed = !rewriteHeader(out, a.channels, written);
    // A full disk often shows only when the buffered samples are flushed.
    if (!failed)
        failed = std::fflush(out) != 0;
    if (failed) {
        core::consoleOut(QStringLiteral("can not write!"));
        wavDiscardOutput(out, outPath);
        return -1;
    }
    return std::fclose(out) == 0 ? 0 : -1;
}
