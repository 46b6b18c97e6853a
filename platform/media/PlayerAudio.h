#pragma once

#include "platform/core/MediaTime.h"
#include "platform/media/Asset.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/PlayerItem.h"
#include "platform/media/SampleFifo.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace media {

// The sound of one run of a player, and the clock of that run. A thread renders the asset's
// sound from the start time at the volumes in force and keeps a short stretch queued ahead of
// the output. At a rate other than 1 the sound plays faster or slower, pitch and all. Without
// audio tracks the output plays silence, so the clock runs the same way. Main thread.
class PlayerAudio {
public:
    static constexpr int kSampleRate = 48000;

    PlayerAudio(std::shared_ptr<const Asset> asset, std::shared_ptr<AudioMixSlot> mix,
        const core::MediaTime &start, float rate);
    ~PlayerAudio();
    PlayerAudio(const PlayerAudio &) = delete;
    PlayerAudio &operator=(const PlayerAudio &) = delete;

    // Enough sound is queued for the output to start without a gap.
    bool isPrerolled() const;
    // Starts the output, and with it the clock.
    void startOutput();
    bool hasStarted() const { return m_output != nullptr; }
    bool isOutputSilent() const { return !m_output || m_output->isSilent(); }
    // Seconds of the timeline played since startOutput(): sound played times the rate.
    double mediaSecondsPlayed() const;
    // Why the sound stopped: the asset's sound could not be read. Empty while all is well.
    QString error() const;

private:
    void run();

    std::shared_ptr<const Asset> m_asset;
    std::shared_ptr<AudioMixSlot> m_mix;
    core::MediaTime m_start;
    float m_rate;
    SampleFifo m_fifo;
    bool m_hasAudio;
    mutable std::mutex m_errorMutex;
    QString m_error;
    std::thread m_thread;
    std::unique_ptr<AudioOutput> m_output;
};

} // namespace media
