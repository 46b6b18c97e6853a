#pragma once

#include "engine/ColorVideoParam.h"

class VideoItem;

// Gives a render item a frame cache of its own holding the filters of `list`: every frame its
// video composition makes (an export's) goes through that chain, and the shared cache, which
// the preview plays through, keeps its chain, hooks and last frame. The cache lives as long as
// the composition names its compositor. Main thread; nothing for an item without a video
// composition.
void useOwnFilterChain(const std::shared_ptr<VideoItem> &item, const FilterList &list);
