#pragma once

#include "platform/media/Asset.h"
#include "platform/media/MutableComposition.h"

#include <memory>
#include <vector>

// The pictures of `video` with other sound: a composition of, in this order, the first audio
// track of each asset of `sounds` that has one, each over its asset's whole length from time
// 0, then the first video track of `video` over its whole length from 0 with its preferred
// transform. A sound without an audio track, or a video without pictures, adds nothing. Main
// thread.
std::shared_ptr<media::MutableComposition> composeSoundUnderVideo(
    const std::vector<std::shared_ptr<const media::Asset>> &sounds, const media::Asset &video);
