/*
 * Turns a colour record into its frame-filter array and hands that array either to the shared
 * frame cache or to the item's own filter chain.
 */
#include "editor/FrameFilters.h"

#include "engine/ColorVideoParam.h"
#include "engine/OverCache.h"
#include "engine/OwnFilterChain.h"

void cacheItemWithRecord(const std::shared_ptr<VideoItem> &item, const ColorParam *record)
{
    OverCache::sharedCache()->cacheItem_ar(item, ColorVideoParam::createArrayWithParam(record));
}

void useOwnFilterChainWithRecord(const std::shared_ptr<VideoItem> &item, const ColorParam *record)
{
    useOwnFilterChain(item, ColorVideoParam::createArrayWithParam(record));
}
