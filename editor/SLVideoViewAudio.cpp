// The player view's sound: the volume, muting, and the gains of two sound tracks.

#include "editor/SLVideoView.h"

#include "editor/VideoViewRules.h"
#include "platform/media/AudioMix.h"

namespace {

// Counts the current item's audio tracks; without a player or an item it gives 0, and mute and
// unmute then set no gains.
int audioTrackCount(const media::Player *player)
{
    if (!player || !player->currentItem())
        return 0;
    int count = 0;
    for (const auto &track : player->currentItem()->tracks())
        count += track->mediaType() == media::MediaType::Audio ? 1 : 0;
    return count;
}

} // namespace

void SLVideoView::changeVolumn(float volume)
{
    // Storing v and calling unmute applies the volume at once to every audio track, which also
    // undoes a mute.
    v = volume;
    unmute();
}

void SLVideoView::applyGains(const std::vector<float> &gains)
{
    const auto item = m_player ? m_player->currentItem() : nullptr;
    if (!item)
        return;
    auto mix = std::make_shared<media::AudioMix>();
    size_t i = 0;
    // Gains go to audio tracks in track order; audio tracks beyond the list of gains get no
    // parameters.
    for (const auto &track : item->tracks()) {
        if (track->mediaType() != media::MediaType::Audio || i >= gains.size())
            continue;
        auto parameters = std::make_shared<media::AudioMixInputParameters>(track->trackID());
        parameters->setVolume(gains[i++], core::MediaTime::zero());
        mix->inputParameters.push_back(parameters);
    }
    // The new mix replaces the item's previous mix whole.
    item->setAudioMix(mix);
}

void SLVideoView::mute()
{
    applyGains(std::vector<float>(audioTrackCount(m_player), 0.0f));
}

void SLVideoView::unmute()
{
    applyGains(std::vector<float>(audioTrackCount(m_player), v));
}

void SLVideoView::unmute2_gain2(float gain1, float gain2)
{
    // The gains come from videoview::trackGains for the current audio track count.
    applyGains(videoview::trackGains(audioTrackCount(m_player), v, gain1, gain2));
}
