/*
 * Adds up, per channel, the sum of squares and the largest magnitude of the interleaved stereo
 * samples as they arrive; update() turns these into decibel readings and clears them, all under
 * one mutex.
 */
#include "platform/capture/AudioMeter.h"

#include <algorithm>
#include <cmath>

namespace capture {

float powerInDecibels(double level)
{
    // Zero, negative levels and NaN all read as silence; 1e-9 would give -180 and is clamped to
    // -160.
    if (!(level > 0))
        return AudioMeter::kSilence;
    return std::max(AudioMeter::kSilence, static_cast<float>(20.0 * std::log10(level)));
}

void AudioMeter::captureAudio(const AudioSample &sample)
{
    std::lock_guard lock(m_mutex);
    const int frames = sample.frameCount();
    for (int i = 0; i < frames; ++i) {
        for (size_t c = 0; c < m_pending.size(); ++c) {
            const float value = sample.samples[size_t(i) * 2 + c];
            m_pending[c].sumOfSquares += double(value) * value;
            m_pending[c].peak = std::max(m_pending[c].peak, std::abs(value));
        }
    }
    m_pendingFrames += frames;
}

void AudioMeter::update()
{
    std::lock_guard lock(m_mutex);
    if (m_pendingFrames == 0)
        return;
    for (size_t c = 0; c < m_pending.size(); ++c) {
        // For 100 frames all at 0.5 the sum is 25; 25 / 100 = 0.25, whose root is 0.5, about -6
        // dB.
        m_average[c] = powerInDecibels(std::sqrt(m_pending[c].sumOfSquares / m_pendingFrames));
        m_peak[c] = powerInDecibels(m_pending[c].peak);
        m_pending[c] = {};
    }
    m_pendingFrames = 0;
}

float AudioMeter::averagePower(int channel) const
{
    std::lock_guard lock(m_mutex);
    return channel == 0 || channel == 1 ? m_average[size_t(channel)] : kSilence;
}

float AudioMeter::peakPower(int channel) const
{
    std::lock_guard lock(m_mutex);
    return channel == 0 || channel == 1 ? m_peak[size_t(channel)] : kSilence;
}

} // namespace capture
