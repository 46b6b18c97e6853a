#pragma once

#include <functional>
#include <memory>

namespace media {

// Where a player's sound goes, and the clock its pictures follow. An output pulls interleaved
// stereo float samples from its source while it runs and counts the sound played so far. The
// device output plays through Qt Multimedia; the silent output, used where the machine has no
// audio device (headless machines, tests), throws the samples away at the pace of the system
// clock, so playback keeps the same timing. An output runs from its creation to its
// destruction. Create it and read its clock on the main thread; the source may be called on
// another thread.
class AudioOutput {
public:
    static constexpr int kChannels = 2;
    // Writes `frames` stereo frames (2 x frames floats) to `out`. It must not wait for long:
    // whatever is not ready is written as silence.
    using Source = std::function<void(float *out, int frames)>;

    // A running output: the default audio device when it accepts the format and opens,
    // otherwise the silent output.
    static std::unique_ptr<AudioOutput> create(int sampleRate, Source source);

    virtual ~AudioOutput() = default;
    // Seconds of sound played since the output was made; never goes backwards.
    virtual double playedSeconds() const = 0;
    virtual bool isSilent() const = 0;
};

} // namespace media
