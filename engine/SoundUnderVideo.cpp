/*
 * Builds a fresh composition that holds each given sound asset's first audio track and then the
 * video's first video track, each over its asset's full duration from time 0. One helper does the
 * insertion for both kinds, copying the preferred transform only for video.
 */
#include "engine/SoundUnderVideo.h"

namespace {

// The first track of `type` of `asset` over the asset's whole length, from time 0.
void addWhole(
    media::MutableComposition &composition, const media::Asset &asset, media::MediaType type)
{
    const auto tracks = asset.tracksWithMediaType(type);
    if (tracks.empty())
        return;
    auto track = composition.addMutableTrack(type);
    track->insertTimeRange(core::TimeRange{core::MediaTime::zero(), asset.duration()},
        *tracks.front(), core::MediaTime::zero());
    if (type == media::MediaType::Video)
        track->setPreferredTransform(tracks.front()->preferredTransform());
}

} // namespace

std::shared_ptr<media::MutableComposition> composeSoundUnderVideo(
    const std::vector<std::shared_ptr<const media::Asset>> &sounds, const media::Asset &video)
{
    auto composition = media::MutableComposition::create();
    for (const auto &sound : sounds) {
        // Null entries in `sounds` are skipped.
        if (sound)
            addWhole(*composition, *sound, media::MediaType::Audio);
    }
    addWhole(*composition, video, media::MediaType::Video);
    return composition;
}
