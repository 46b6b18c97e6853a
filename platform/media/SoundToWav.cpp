/*
 * Reads the first audio track through AudioTrackReader at 44100 Hz and writes it after the header
 * from wavHeader, in blocks of 4096 frames. Each float is clamped to [-1, 1] and scaled to a
 * little-endian 16-bit sample. Output goes through QSaveFile, so the destination is replaced only
 * when commit succeeds; every failure returns false through fail, which fills error when one is
 * given.
 */
#include "platform/media/SoundToWav.h"

#include "platform/media/Asset.h"
#include "platform/media/AudioTrackReader.h"
#include "platform/media/WavHeader.h"

#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace media {

namespace {

constexpr int kRate = 44100;
constexpr int kFramesPerWrite = 4096;
constexpr int kChannels = AudioTrackReader::kChannels;

int16_t toSample(float value)
{
    // Clamping keeps the product inside the 16-bit range: 1.0 gives 32767, -1.0 gives -32767, and
    // 2.0 is clamped to 1.0 first.
    const auto sample = static_cast<int16_t>(std::lrint(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    return qToLittleEndian(sample);
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool convertSoundToWav(const QString &source, const QString &destination, QString *error)
{
    return convertSoundToWav(*Asset::fromFile(source), destination, error);
}

bool convertSoundToWav(const Asset &asset, const QString &destination, QString *error)
{
    // This name is used in messages when the asset has no path.
    const QString source = asset.path().isEmpty() ? QStringLiteral("the sound") : asset.path();
    const auto tracks = asset.tracksWithMediaType(MediaType::Audio);
    if (asset.status() == Asset::Status::Failed)
        return fail(error, asset.errorString());
    if (tracks.empty())
        return fail(error, QStringLiteral("%1 has no sound").arg(source));

    const AssetTrack &track = *tracks.front();
    const core::TimeRange range = track.timeRange();
    // A 2.5 s track gives 110250 frames.
    const int64_t frames = std::llround(range.duration.seconds() * kRate);
    // The WAV sizes are 32-bit. The 36 header bytes counted in the size plus kChannels two-byte
    // values per frame must fit, which bounds the frame count.
    constexpr int64_t kMaxFrames = (std::numeric_limits<uint32_t>::max() - 36) / (kChannels * 2);
    if (frames <= 0 || frames > kMaxFrames)
        return fail(
            error, QStringLiteral("%1: a sound of this length cannot be a WAV file").arg(source));

    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly))
        return fail(error, out.errorString());
    const auto header = wavHeader(kChannels, kRate, static_cast<uint32_t>(frames));
    bool written = out.write(reinterpret_cast<const char *>(header.data()), header.size())
        == static_cast<qint64>(header.size());

    AudioTrackReader reader(track, kRate, range.start);
    std::vector<float> block(static_cast<size_t>(kFramesPerWrite) * kChannels);
    std::vector<int16_t> samples(block.size());
    // The loop stops at the first short write, and `written` then reports it after the loop.
    for (int64_t done = 0; written && done < frames; done += kFramesPerWrite) {
        // The last block is shorter. For 110250 frames, 26 full blocks cover 106496 and a final
        // block takes 3754.
        const int count = static_cast<int>(std::min<int64_t>(kFramesPerWrite, frames - done));
        reader.read(block.data(), count);
        if (!reader.error().isEmpty()) {
            // Cancelling makes commit a no-op, so the destination is left as it was.
            out.cancelWriting();
            return fail(error, reader.error());
        }
        const size_t values = static_cast<size_t>(count) * kChannels;
        std::transform(block.begin(), block.begin() + values, samples.begin(), toSample);
        const qint64 bytes = static_cast<qint64>(values * sizeof(int16_t));
        written = out.write(reinterpret_cast<const char *>(samples.data()), bytes) == bytes;
    }
    if (!written || !out.commit())
        return fail(error, out.errorString());
    return true;
}

} // namespace media
