/*
 * Picks the default audio device when it opens, or else the silent output.
 */
#include "platform/media/AudioOutput.h"

#include "platform/media/DeviceAudioOutput.h"
#include "platform/media/SilentAudioOutput.h"

#include <QMediaDevices>

namespace media {

std::unique_ptr<AudioOutput> AudioOutput::create(int sampleRate, Source source)
{
    // source is not moved here, so it is still whole for the silent fallback.
    if (auto device
        = DeviceAudioOutput::create(QMediaDevices::defaultAudioOutput(), sampleRate, source))
        return device;
    return std::make_unique<SilentAudioOutput>(sampleRate, std::move(source));
}

} // namespace media
