/*
 * Runs a thread that wakes every 10 ms, or at once when the destructor sets the stop flag. Each
 * time it pulls from the source as many frames as the elapsed time owes, less those already
 * pulled.
 */
#include "platform/media/SilentAudioOutput.h"

#include <vector>

namespace media {

namespace {
// How often the samples due are pulled: short enough that a source's buffer never fills up.
constexpr std::chrono::milliseconds kPullInterval{10};
} // namespace

SilentAudioOutput::SilentAudioOutput(int sampleRate, Source source)
    : m_sampleRate(sampleRate)
    , m_source(std::move(source))
    , m_thread([this] { run(); })
{
}

SilentAudioOutput::~SilentAudioOutput()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // The flag is set under the lock before notifying, so the thread cannot miss it; join then
    // waits for any source call in progress.
    m_thread.join();
}

double SilentAudioOutput::playedSeconds() const
{
    return std::chrono::duration<double>(Clock::now() - m_started).count();
}

void SilentAudioOutput::run()
{
    std::vector<float> scratch;
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, kPullInterval, [this] { return m_stopping; })) {
        // At 48000 Hz, 0.5 s after construction with 23900 frames pulled, 24000 are due, so 100
        // are pulled.
        const auto due = static_cast<long long>(playedSeconds() * m_sampleRate);
        const auto frames = static_cast<int>(due - m_framesPulled.load());
        if (frames <= 0 || !m_source)
            continue;
        scratch.resize(static_cast<size_t>(frames) * kChannels);
        // The lock is released during the source call, so the destructor can set the stop flag
        // without waiting for it.
        lock.unlock();
        m_source(scratch.data(), frames);
        m_framesPulled += frames;
        lock.lock();
    }
}

} // namespace media
