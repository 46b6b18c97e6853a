#pragma once

#include "platform/capture/CaptureSample.h"

#include <array>
#include <mutex>

namespace capture {

// Measures the level of the sound a capture session delivers, per channel of the stereo
// sound: the average power (the root mean square) and the peak power of what arrived since
// the last update, in decibels, 0 for full scale and -160 for silence. Samples arrive on the
// session's reading thread; update() and the readings may be called from any thread.
class AudioMeter final : public CaptureOutput {
public:
    static constexpr float kSilence = -160.0f;

    void captureAudio(const AudioSample &sample) override;

    // Takes the readings of the sound since the last update; without new sound they stay.
    void update();
    // For channel 0 or 1; other channels read as silence.
    float averagePower(int channel) const;
    float peakPower(int channel) const;

private:
    struct Channel {
        double sumOfSquares = 0;
        float peak = 0;
    };
    mutable std::mutex m_mutex;
    std::array<Channel, 2> m_pending{};
    long long m_pendingFrames = 0;
    std::array<float, 2> m_average{kSilence, kSilence};
    std::array<float, 2> m_peak{kSilence, kSilence};
};

// A level (0 to 1 of full scale) in decibels, -160 for silence.
float powerInDecibels(double level);

} // namespace capture
