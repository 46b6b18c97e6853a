#pragma once

#include "platform/media/Asset.h"

#include <memory>

class VideoItem;

// The render item the main screen builds for `asset` under a colour command that turns every
// colour stage on, with the command's colour filters handed to the frame cache, so the
// item's frames run through the compositor and the whole filter chain. Needs the shared GL
// context made first.
std::shared_ptr<VideoItem> everyStageItem(std::shared_ptr<const media::Asset> asset);
