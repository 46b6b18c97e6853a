#pragma once

#include "platform/core/MediaTime.h"
#include "platform/media/TimedValues.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace media {

// The volume of one audio track over time: a level takes effect at a time and holds until the
// next one; 1 before the first.
class AudioMixInputParameters {
public:
    explicit AudioMixInputParameters(int32_t trackID)
        : m_trackID(trackID)
        , m_volumes(1.0f)
    {
    }

    int32_t trackID() const { return m_trackID; }
    void setVolume(float volume, const core::MediaTime &at);
    float volumeAt(const core::MediaTime &time) const;

private:
    int32_t m_trackID;
    TimedValues<float> m_volumes;
};

// How the audio tracks of a composition are mixed: per-track volumes. Tracks without
// parameters play at full volume.
class AudioMix {
public:
    std::vector<std::shared_ptr<AudioMixInputParameters>> inputParameters;

    float volumeAt(int32_t trackID, const core::MediaTime &time) const;
};

} // namespace media
