/*
 * Turns an asset's first audio track into a waveform picture. renderWaveformImage averages the
 * frames' decibel levels over equal runs of frames, one value per column. drawWaveformColumns
 * draws every column as a vertically centred line, scaled between silence and the loudest column,
 * and passes the picture to the completion. The returned string is the reader's error, or empty.
 */
#include "screens/trim/WaveformImage.h"

#include "platform/core/ConsoleLog.h"
#include "platform/media/PcmAssetReader.h"

#include <QPainter>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kSilence = -50;
// Used when the track's format says nothing of its sound (a composition's empty track).
constexpr int kDefaultRate = 44100;
constexpr int kDefaultChannels = 2;

} // namespace

// The level is in decibels below full scale, clamped to [-50, 0]: 32767 gives 0, 327 about -40,
// and 1 would give about -90, so it reads -50.
float waveformLevel(int16_t sample)
{
    if (sample == 0)
        return kSilence;
    const float level = 20 * std::log10(std::abs(static_cast<float>(sample)) / 32767.0f);
    return std::clamp(level, kSilence, 0.0f);
}

QString renderWaveformImage(const std::shared_ptr<const media::Asset> &asset,
    const WaveformCompletion &completion, float width, float height)
{
    if (!asset || !(width >= 1))
        return {};
    const auto tracks = asset->tracks();
    if (tracks.empty() || tracks.front()->mediaType() != media::MediaType::Audio)
        return {};
    const std::shared_ptr<const media::AssetTrack> track = tracks.front();
    int rate = track->format().sampleRate;
    int channels = track->format().channelCount;
    // A format with neither rate nor channel count uses the defaults; one with only one of them
    // gives no picture.
    if (rate <= 0 && channels <= 0) {
        rate = kDefaultRate;
        channels = kDefaultChannels;
    } else if (rate <= 0 || channels <= 0) {
        return {};
    }
    // Without a timescale the length is unknown, and one column per frame could make a picture
    // of millions of columns.
    const core::MediaTime duration = asset->duration();
    if (duration.timescale <= 0)
        return {};
    // 10 s at 44100 Hz is 441000 frames; a width of 300 makes 1470 frames a column.
    const int64_t total = static_cast<int64_t>(rate) * duration.value / duration.timescale;
    const int64_t perColumn = std::max<int64_t>(1, static_cast<int64_t>(total / width));

    media::PcmAssetReader reader(track, rate, channels);
    if (!reader.startReading())
        return reader.error();
    std::vector<float> columns;
    columns.reserve(static_cast<size_t>(width) + 1);
    float largest = kSilence;
    double sum = 0;
    int64_t count = 0;
    const int frameBytes = reader.bytesPerFrame();
    for (QByteArray buffer = reader.copyNextSampleBuffer(); !buffer.isEmpty();
         buffer = reader.copyNextSampleBuffer()) {
        const char *data = buffer.constData();
        // Only the first little-endian 16-bit sample of each frame is read, and a partial frame at
        // a buffer's end is skipped.
        for (qsizetype at = 0; at + frameBytes <= buffer.size(); at += frameBytes) {
            sum += waveformLevel(qFromLittleEndian<int16_t>(data + at));
            // Frames left over after the last full column are not drawn.
            if (++count < perColumn)
                continue;
            const float value = static_cast<float>(sum / perColumn);
            columns.push_back(value);
            largest = std::max(largest, value);
            sum = 0;
            count = 0;
        }
    }
    // A read that stops short returns its error and draws nothing.
    if (reader.status() != media::PcmAssetReader::Status::Completed)
        return reader.error();
    if (columns.empty())
        return {};
    core::consoleLog(QStringLiteral("waveform: %1 columns").arg(columns.size()));
    drawWaveformColumns(
        columns.data(), static_cast<int>(columns.size()), completion, largest, height);
    return {};
}

void drawWaveformColumns(const float *values, int count, const WaveformCompletion &completion,
    float largest, float height)
{
    if (count <= 0 || !(height >= 1))
        return;
    QImage image(count, static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::FlatCap));
    // Every column silent leaves no range to scale by: each is drawn at the shortest length.
    const float range = largest - kSilence;
    const float middle = height / 2;
    for (int i = 0; i < count; ++i) {
        // With height 84 and largest -10 the range is 40: a column at -10 fills all 84 pixels and
        // one at -30 fills half of them. No line is shorter than 1 pixel.
        const float half
            = range > 0 ? std::max(0.5f, height / range * 0.5f * (values[i] - kSilence)) : 0.5f;
        painter.drawLine(QPointF(i + 0.5, middle - half), QPointF(i + 0.5, middle + half));
    }
    painter.end();
    if (completion)
        completion(image);
}
