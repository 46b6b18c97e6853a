#pragma once

#include "platform/capture/CaptureSample.h"
#include "platform/capture/DeviceLocator.h"
#include "platform/core/MediaTime.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace capture {

// One opened capture device: an FFmpeg input (libavdevice's V4L2, PulseAudio or ALSA input,
// or any input format a spec names) with its decoder. It turns what the device delivers into
// NV12 pictures or stereo float sound, timed on the capture clock. A source that produces media
// faster than real time (a lavfi generator) is held to real time, so it behaves like a device.
// Read from one thread at a time; interrupt() from any thread.
class CaptureSource {
public:
    struct VideoFormat {
        int width = 0;
        int height = 0;
        core::MediaTime frameDuration{1, 30};
    };

    // Null with `error` set when the device cannot be opened or has no media of that kind;
    // `openError` gets the errno of the failed open (0 when it opened). Setting `abandon`
    // (from any thread) makes an open that waits on the device give up soon.
    static std::unique_ptr<CaptureSource> open(const DeviceLocator &spec, media::MediaType type,
        QString *error, int *openError, const std::atomic<bool> *abandon = nullptr);
    ~CaptureSource();
    CaptureSource(const CaptureSource &) = delete;
    CaptureSource &operator=(const CaptureSource &) = delete;

    media::MediaType mediaType() const { return m_type; }
    VideoFormat videoFormat() const { return m_videoFormat; }
    // The rate of the sound it hands on: the device's when an AAC encoder takes it, else 44100.
    int sampleRate() const { return m_sampleRate; }
    // Hands the sound on at `rate` instead, converting it; set before reading starts.
    void setSampleRate(int rate) { m_sampleRate = rate; }

    using VideoSink = std::function<void(VideoSample)>;
    using AudioSink = std::function<void(AudioSample)>;
    // Reads and decodes the next packet and hands what it holds to the sink of its kind, at the
    // time it is due. False at the end of the input, on an error (`error` set) or when
    // interrupted (`error` empty).
    bool readNext(const VideoSink &video, const AudioSink &audio, QString *error);

    // Makes a blocked or waiting readNext() give up soon; resume() lets reading go on.
    void interrupt();
    void resume();
    bool isInterrupted() const { return m_interrupted.load(); }
    // Whether FFmpeg should stop waiting: interrupted, or an open that was abandoned.
    bool shouldStopWaiting() const;

private:
    struct Private;
    CaptureSource(media::MediaType type);
    bool deliver(const VideoSink &video, const AudioSink &audio, QString *error);
    // Waits until `time` on the capture clock; false when interrupted first.
    bool waitUntil(double time);

    media::MediaType m_type;
    std::unique_ptr<Private> d;
    VideoFormat m_videoFormat;
    int m_sampleRate = 0;
    std::atomic<bool> m_interrupted{false};
    // Set only while open() runs.
    const std::atomic<bool> *m_abandon = nullptr;
    std::mutex m_waitMutex;
    std::condition_variable m_wake;
};

} // namespace capture
