/*
 * Answers per-track volumes at a time from each track's TimedValues levels.
 */
#include "platform/media/AudioMix.h"

namespace media {

void AudioMixInputParameters::setVolume(float volume, const core::MediaTime &at)
{
    m_volumes.set(volume, at);
}

float AudioMixInputParameters::volumeAt(const core::MediaTime &time) const
{
    return m_volumes.at(time);
}

float AudioMix::volumeAt(int32_t trackID, const core::MediaTime &time) const
{
    // The first non-null entry with the track ID wins; later duplicates are ignored.
    for (const auto &parameters : inputParameters)
        if (parameters && parameters->trackID() == trackID)
            return parameters->volumeAt(time);
    return 1.0f;
}

} // namespace media
