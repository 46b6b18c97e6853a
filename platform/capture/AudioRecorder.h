#pragma once

#include "platform/capture/MovieRecorder.h"

#include <QString>
#include <memory>

namespace capture {

class AudioMeter;
class AudioRecorder;
class CaptureDeviceInput;

// What an audio recorder reports, on the main thread.
class AudioRecorderDelegate {
public:
    virtual ~AudioRecorderDelegate() = default;
    // The recording ended: `flag` is true when the file is complete at the recorder's path,
    // false when it failed, and then nothing of that recording is left there.
    virtual void audioRecorderDidFinishRecording(AudioRecorder *recorder, bool flag) = 0;
    // Encoding or writing failed; the finished report with false follows.
    virtual void audioRecorderEncodeErrorDidOccur(AudioRecorder *recorder, const QString &error)
        = 0;
};

// How the encoder trades size for quality, as the platform's audio recorder numbers it.
enum class AudioQuality { Min = 0, Low = 0x20, Medium = 0x40, High = 0x60, Max = 0x7F };

// Records the default microphone (REELHUE_MICROPHONE, when set, names the device) to one AAC
// file in an MPEG-4 container, stereo, at the sample rate asked for whatever rate the device
// delivers. The file carries its name only once it is whole: a recording that fails leaves
// nothing at the path. While it records it can meter the sound per channel. Opening the
// microphone tells whether the user allows it (Authorization.h). Main thread.
class AudioRecorder : private MovieRecorderDelegate {
public:
    struct Settings {
        int sampleRate = 44100; // one of the rates an AAC encoder takes
        int numberOfChannels = 2; // the recorder writes stereo only
        AudioQuality encoderQuality = AudioQuality::High;
    };

    // Null with `error` set for settings it cannot record with.
    static std::unique_ptr<AudioRecorder> create(
        const QString &path, const Settings &settings, QString *error = nullptr);
    ~AudioRecorder() override;
    AudioRecorder(const AudioRecorder &) = delete;
    AudioRecorder &operator=(const AudioRecorder &) = delete;

    // Not owned; the delegate outlives the recorder or clears itself.
    void setDelegate(AudioRecorderDelegate *delegate) { m_delegate = delegate; }
    QString path() const { return m_path; }
    bool isMeteringEnabled() const { return m_metering; }
    void setMeteringEnabled(bool enabled) { m_metering = enabled; }

    // Opens the microphone and lets it run, so a recording starts at once; false, with
    // error() set, when the microphone cannot be opened (also when the user refuses it).
    bool prepareToRecord();
    // The same on a microphone already opened (screens open it off the main thread, see
    // DeviceOpening); false for none.
    bool prepareToRecord(std::shared_ptr<CaptureDeviceInput> microphone);
    // Prepares when needed and starts recording; false when it cannot.
    bool record();
    // Ends the recording; the finished report follows once the file is complete. The
    // microphone is let go then.
    void stop();
    bool isRecording() const;
    // Seconds since the running recording started on the capture clock; 0 when none runs.
    double currentTime() const;
    QString error() const { return m_error; }
    // Whether the finished recording ended because the microphone stopped delivering: the file
    // then holds the sound recorded before the stop (none when the recording failed).
    bool microphoneStopped() const { return m_microphoneStopped; }
    // How long the finished recording's file lasts; 0 when it failed.
    double recordedSeconds() const { return m_recordedSeconds; }

    // Takes the meter readings of the sound since the last update (metering enabled).
    void updateMeters();
    // Decibels of full scale, -160 for silence, for channel 0 or 1.
    float averagePowerForChannel(int channel) const;
    float peakPowerForChannel(int channel) const;

    // The encoder's bit rate for a quality and a channel count.
    static int bitRateFor(AudioQuality quality, int channels);

private:
    AudioRecorder(QString path, Settings settings);
    void recorderRecordingDidBegin(MovieRecorder *recorder) override;
    void recorderRecordingDidFinish(MovieRecorder *recorder, const QString &outputFile,
        const RecordingOutcome &outcome) override;
    void release();

    QString m_path;
    Settings m_settings;
    AudioRecorderDelegate *m_delegate = nullptr;
    bool m_metering = false;
    double m_startedAt = 0; // the capture clock when the running recording started
    QString m_error;
    bool m_microphoneStopped = false;
    double m_recordedSeconds = 0;
    std::shared_ptr<CaptureSession> m_session;
    std::shared_ptr<CaptureDeviceInput> m_input;
    std::unique_ptr<AudioMeter> m_meter;
    std::shared_ptr<MovieRecorder> m_recorder;
};

} // namespace capture
