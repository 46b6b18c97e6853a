#pragma once

#include "platform/media/AudioOutput.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace media {

// An audio output without a device: a thread of its own pulls the samples that would have
// played by now and drops them, and the clock is the system's monotonic clock since the
// output was made.
class SilentAudioOutput final : public AudioOutput {
public:
    SilentAudioOutput(int sampleRate, Source source);
    ~SilentAudioOutput() override;

    double playedSeconds() const override;
    bool isSilent() const override { return true; }

private:
    void run();

    using Clock = std::chrono::steady_clock;
    int m_sampleRate;
    Source m_source;
    const Clock::time_point m_started = Clock::now();
    std::atomic<long long> m_framesPulled{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace media
