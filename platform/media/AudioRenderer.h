#pragma once

#include "platform/media/Asset.h"
#include "platform/media/AudioMix.h"
#include "platform/media/AudioTrackReader.h"

#include <memory>
#include <vector>

namespace media {

// The sound of an asset as a listener hears it: every audio track at its volume in the audio
// mix, summed and clipped, as interleaved stereo float samples read in order from a start
// time. The exporter and the player both draw their sound from it. One thread.
class AudioRenderer {
public:
    AudioRenderer(const Asset &asset, std::shared_ptr<const AudioMix> mix, int sampleRate,
        const core::MediaTime &start);

    static constexpr int kChannels = AudioTrackReader::kChannels;
    bool hasAudio() const { return !m_readers.empty(); }
    int sampleRate() const { return m_rate; }
    // Writes the next `frames` stereo frames (2 x frames floats) to `out`.
    void read(float *out, int frames);
    // Why a track's sound could not be read (its part of the mix is silence); empty while all
    // is well.
    QString error() const;

private:
    std::vector<std::unique_ptr<AudioTrackReader>> m_readers;
    std::vector<int32_t> m_trackIDs;
    std::shared_ptr<const AudioMix> m_mix;
    int m_rate;
    core::MediaTime m_start;
    int64_t m_position = 0; // frames read so far
    std::vector<float> m_part;
};

} // namespace media
