/*
 * Binds a private filter cache to one item's composition through a compositor factory.
 */
#include "engine/OwnFilterChain.h"

#include "engine/ORVCompositor.h"
#include "engine/OverCache.h"
#include "engine/VideoItem.h"

void useOwnFilterChain(const std::shared_ptr<VideoItem> &item, const FilterList &list)
{
    if (!item || !item->videoComposition)
        return;
    auto cache = OverCache::createPrivateCache();
    cache->cacheItem_ar(item, list);
    // The captured pointer keeps the cache alive for as long as the factory is held.
    item->videoComposition->setCustomVideoCompositorClass(
        [cache] { return std::make_shared<ORVCompositor>(cache); });
}
