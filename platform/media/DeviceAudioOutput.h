#pragma once

#include "platform/media/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QIODevice>
#include <memory>

class QAudioSink;

namespace media {

// An audio output on a real device through QAudioSink in pull mode: the sink reads the source
// through a small QIODevice on the main thread, and the clock is the sound the device has
// played (what it took in, less what still waits in its buffer). Main thread.
class DeviceAudioOutput final : public AudioOutput {
public:
    // A running output; null when the device accepts neither float nor 16-bit stereo at
    // `sampleRate`, or does not open.
    static std::unique_ptr<DeviceAudioOutput> create(
        const QAudioDevice &device, int sampleRate, Source source);
    ~DeviceAudioOutput() override;

    double playedSeconds() const override;
    bool isSilent() const override { return false; }

private:
    class Reader;
    DeviceAudioOutput(const QAudioDevice &device, const QAudioFormat &format, Source source);

    QAudioFormat m_format;
    std::unique_ptr<Reader> m_reader;
    std::unique_ptr<QAudioSink> m_sink;
    mutable double m_lastPlayed = 0.0;
};

} // namespace media
