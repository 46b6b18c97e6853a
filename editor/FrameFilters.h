#pragma once

#include <memory>

struct ColorParam;
class VideoItem;

// Hands a render item and the frame filters of a colour record (none for null or an all-zero
// record) to the shared frame cache, which every played frame of the item goes through (an
// export's frames go through a cache of their own, below).
void cacheItemWithRecord(const std::shared_ptr<VideoItem> &item, const ColorParam *record);
// Gives an item to export a chain of its own with the frame filters of a colour record, so the
// export leaves the chain the preview plays through as it is.
void useOwnFilterChainWithRecord(const std::shared_ptr<VideoItem> &item, const ColorParam *record);
