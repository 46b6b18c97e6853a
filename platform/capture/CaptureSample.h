#pragma once

#include "platform/media/AssetTrack.h"
#include "platform/video/PixelBuffer.h"

#include <QString>
#include <memory>
#include <vector>

namespace capture {

// Times of captured media are seconds on the capture clock (CaptureClock.h), shared by every
// input so pictures and sound line up.

// One captured picture.
struct VideoSample {
    double time = 0;
    std::shared_ptr<const video::PixelBuffer> buffer;
};

// A run of captured sound: interleaved stereo float samples at `sampleRate`.
struct AudioSample {
    double time = 0;
    int sampleRate = 0;
    std::vector<float> samples;
    int frameCount() const { return static_cast<int>(samples.size() / 2); }
};

// Something a capture session feeds: recorders and previews. The calls come on the session's
// reading threads, one input per thread, and must return quickly.
class CaptureOutput {
public:
    virtual ~CaptureOutput() = default;
    virtual void captureVideo(const VideoSample &sample) { Q_UNUSED(sample); }
    virtual void captureAudio(const AudioSample &sample) { Q_UNUSED(sample); }
    // An input stopped delivering on its own (the device went away or its source ran dry).
    virtual void captureInputEnded(media::MediaType type, const QString &error)
    {
        Q_UNUSED(type);
        Q_UNUSED(error);
    }
};

} // namespace capture
