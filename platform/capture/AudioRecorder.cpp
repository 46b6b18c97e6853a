/*
 * Records the microphone to an M4A file through a capture session whose input feeds both a meter
 * and a movie recorder encoding AAC. create() rejects settings it cannot record with,
 * prepareToRecord() builds and starts the session, and record() starts the file. The recorder's
 * finish callback tears the session down before it reports to the delegate. The meter lives as
 * long as this object, so its readings outlast the session.
 */
#include "platform/capture/AudioRecorder.h"

#include "platform/capture/AudioMeter.h"
#include "platform/capture/CaptureClock.h"
#include "platform/capture/CaptureDevice.h"
#include "platform/capture/CaptureDeviceInput.h"
#include "platform/media/AacSampleRate.h"

namespace capture {

std::unique_ptr<AudioRecorder> AudioRecorder::create(
    const QString &path, const Settings &settings, QString *error)
{
    QString why;
    // Only one reason is reported; a rate passes only when the AAC rate mapping returns it
    // unchanged.
    if (settings.numberOfChannels != 2)
        why = QStringLiteral("the recorder writes stereo only");
    else if (media::aacSampleRateFor(settings.sampleRate) != settings.sampleRate)
        why = QStringLiteral("AAC cannot be written at %1 Hz").arg(settings.sampleRate);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return nullptr;
    }
    return std::unique_ptr<AudioRecorder>(new AudioRecorder(path, settings));
}

AudioRecorder::AudioRecorder(QString path, Settings settings)
    : m_path(std::move(path))
    , m_settings(settings)
    , m_meter(std::make_unique<AudioMeter>())
{
}

AudioRecorder::~AudioRecorder()
{
    release();
}

int AudioRecorder::bitRateFor(AudioQuality quality, int channels)
{
    // Per-channel rates are multiplied by the channel count: High in stereo gives 64000 × 2 =
    // 128000 bits per second. A value outside the enum keeps 64000.
    int perChannel = 64000;
    switch (quality) {
    case AudioQuality::Min:
        perChannel = 24000;
        break;
    case AudioQuality::Low:
        perChannel = 32000;
        break;
    case AudioQuality::Medium:
        perChannel = 48000;
        break;
    case AudioQuality::High:
        perChannel = 64000;
        break;
    case AudioQuality::Max:
        perChannel = 96000;
        break;
    }
    return perChannel * channels;
}

bool AudioRecorder::prepareToRecord()
{
    // Already prepared: the running session is reused, so a second call does not reopen the
    // microphone.
    if (m_recorder)
        return true;
    return prepareToRecord(CaptureDeviceInput::deviceInputWithDevice(
        CaptureDevice::defaultDeviceWithMediaType(media::MediaType::Audio), &m_error));
}

bool AudioRecorder::prepareToRecord(std::shared_ptr<CaptureDeviceInput> microphone)
{
    if (m_recorder)
        return true;
    m_input = std::move(microphone);
    // With no input no session is built; through the no-argument overload, m_error holds what the
    // failed open reported.
    if (!m_input)
        return false;
    m_input->source().setSampleRate(m_settings.sampleRate);
    m_session = CaptureSession::create();
    m_session->addInput(m_input);
    m_session->addOutput(m_meter.get());
    m_recorder = MovieRecorder::create(m_session, m_path, media::MovieWriter::Container::M4A,
        bitRateFor(m_settings.encoderQuality, m_settings.numberOfChannels));
    m_recorder->setDelegate(this);
    m_session->startRunning();
    m_error.clear();
    return true;
}

bool AudioRecorder::record()
{
    if (!prepareToRecord())
        return false;
    // Taken just before recording starts, so currentTime() counts from this call on the capture
    // clock.
    m_startedAt = captureClock();
    m_recorder->startRecordingWithOrientation(3);
    return true;
}

void AudioRecorder::stop()
{
    if (m_recorder)
        m_recorder->stopRecording();
}

bool AudioRecorder::isRecording() const
{
    return m_recorder && m_recorder->isRecording();
}

double AudioRecorder::currentTime() const
{
    return isRecording() ? captureClock() - m_startedAt : 0;
}

void AudioRecorder::updateMeters()
{
    if (m_metering)
        m_meter->update();
}

float AudioRecorder::averagePowerForChannel(int channel) const
{
    return m_meter->averagePower(channel);
}

float AudioRecorder::peakPowerForChannel(int channel) const
{
    return m_meter->peakPower(channel);
}

void AudioRecorder::recorderRecordingDidBegin(MovieRecorder *) { }

void AudioRecorder::recorderRecordingDidFinish(
    MovieRecorder *, const QString &, const RecordingOutcome &outcome)
{
    // The microphone is let go as soon as the file is done, as a phone's recorder does.
    release();
    const QString &error = outcome.error;
    // Stored after release(), so error(), microphoneStopped() and recordedSeconds() still answer
    // once the recorder and session are gone.
    m_error = error;
    m_microphoneStopped = outcome.stoppedDevice.has_value();
    m_recordedSeconds = outcome.seconds;
    if (!m_delegate)
        return;
    if (!error.isEmpty())
        m_delegate->audioRecorderEncodeErrorDidOccur(this, error);
    m_delegate->audioRecorderDidFinishRecording(this, error.isEmpty());
}

void AudioRecorder::release()
{
    // Detached before the reset, so this object is no longer the recorder's delegate while it is
    // torn down.
    if (m_recorder)
        m_recorder->setDelegate(nullptr);
    m_recorder.reset();
    if (m_session) {
        // The meter is only detached from the session, so the last readings remain after the
        // microphone is let go.
        m_session->removeOutput(m_meter.get());
        m_session->stopRunning();
    }
    m_session.reset();
    m_input.reset();
}

} // namespace capture
