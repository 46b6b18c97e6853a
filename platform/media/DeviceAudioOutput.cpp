/*
 * Plays a source's stereo float sound on an audio device through QAudioSink in pull mode. create()
 * checks float, then 16-bit stereo at the requested rate, and opens only the first format the
 * device reports as supported. It builds the output around a Reader, opens that Reader, and starts
 * the sink on it. Each time the sink reads, the Reader asks the source for frames and converts
 * them to the device format. playedSeconds() gives the sink's processed time less the sound still
 * waiting in its buffer.
 */
#include "platform/media/DeviceAudioOutput.h"

#include "platform/media/MediaLog.h"

#include <QAudioSink>
#include <algorithm>
#include <vector>

namespace media {

// Hands the sink what the source writes, converted to the device's sample format.
class DeviceAudioOutput::Reader final : public QIODevice {
public:
    Reader(QAudioFormat::SampleFormat format, Source source)
        : m_format(format)
        , m_source(std::move(source))
    {
    }

    qint64 readData(char *data, qint64 maxSize) override
    {
        // Float frames take 8 bytes (2 channels x 4) and 16-bit frames take 4, so a 4100-byte read
        // in Int16 gives 1025 frames.
        const int bytesPerFrame = kChannels * (m_format == QAudioFormat::Float ? 4 : 2);
        const int frames = static_cast<int>(maxSize / bytesPerFrame);
        // When less than one whole frame is asked for, nothing is written, so a partial frame
        // never reaches the sink.
        if (frames <= 0)
            return 0;
        if (m_format == QAudioFormat::Float) {
            m_source(reinterpret_cast<float *>(data), frames);
        } else {
            // The source always writes floats, so 16-bit output goes through a scratch buffer of
            // frames x 2 floats.
            m_scratch.resize(static_cast<size_t>(frames) * kChannels);
            m_source(m_scratch.data(), frames);
            auto *out = reinterpret_cast<qint16 *>(data);
            // Each sample is clamped to [-1, 1] before scaling, so loud samples saturate instead
            // of wrapping; 0.5 becomes 16383.
            for (size_t i = 0; i < m_scratch.size(); ++i)
                out[i] = static_cast<qint16>(std::clamp(m_scratch[i], -1.0f, 1.0f) * 32767.0f);
        }
        // Only whole frames are reported; any bytes of maxSize past the last whole frame are left
        // unfilled.
        return static_cast<qint64>(frames) * bytesPerFrame;
    }
    qint64 writeData(const char *, qint64) override { return -1; }
    bool isSequential() const override { return true; }
    // A fixed amount is always reported as ready, so the sink keeps pulling.
    qint64 bytesAvailable() const override { return 1 << 16; }

private:
    QAudioFormat::SampleFormat m_format;
    Source m_source;
    std::vector<float> m_scratch;
};

std::unique_ptr<DeviceAudioOutput> DeviceAudioOutput::create(
    const QAudioDevice &device, int sampleRate, Source source)
{
    if (device.isNull())
        return nullptr;
    for (auto sampleFormat : {QAudioFormat::Float, QAudioFormat::Int16}) {
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(kChannels);
        format.setSampleFormat(sampleFormat);
        if (!device.isFormatSupported(format))
            continue;
        std::unique_ptr<DeviceAudioOutput> output(new DeviceAudioOutput(device, format, source));
        // The reader must be open before the sink starts reading from it.
        output->m_reader->open(QIODevice::ReadOnly);
        output->m_sink->start(output->m_reader.get());
        const QAudio::Error error = output->m_sink->error();
        // An underrun straight after start only means the buffer has not filled yet, so it counts
        // as opened.
        if (error == QAudio::NoError || error == QAudio::UnderrunError)
            return output;
        qCWarning(lcMedia) << "audio device" << device.description() << "did not open:" << error;
        return nullptr;
    }
    return nullptr;
}

DeviceAudioOutput::DeviceAudioOutput(
    const QAudioDevice &device, const QAudioFormat &format, Source source)
    : m_format(format)
    , m_reader(std::make_unique<Reader>(format.sampleFormat(), std::move(source)))
    , m_sink(std::make_unique<QAudioSink>(device, format))
{
    // A short buffer keeps volume changes and the clock close to what is heard.
    m_sink->setBufferSize(m_format.bytesForDuration(100000));
}

DeviceAudioOutput::~DeviceAudioOutput()
{
    // The sink is stopped so it no longer pulls from the reader; members are destroyed in reverse
    // order, so the sink goes before the reader it reads.
    m_sink->stop();
}

double DeviceAudioOutput::playedSeconds() const
{
    // Bytes still queued in the sink: its buffer size less its free space, floored at zero.
    const qint64 waiting = std::max<qint64>(0, m_sink->bufferSize() - m_sink->bytesFree());
    const double taken = static_cast<double>(m_sink->processedUSecs()) / 1e6;
    const double buffered = static_cast<double>(m_format.durationForBytes(waiting)) / 1e6;
    // The two counters are read at slightly different moments; keep the clock monotonic.
    m_lastPlayed = std::max(m_lastPlayed, taken - buffered);
    return m_lastPlayed;
}

} // namespace media
