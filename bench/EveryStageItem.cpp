/*
 * Records one colour command carrying the every-stage record in a fresh history, replays it onto
 * the asset, and registers that command's colour filters with the shared frame cache for the
 * resulting item.
 */
#include "EveryStageItem.h"

#include "EveryStageRecord.h"
#include "engine/ColorVideoParam.h"
#include "engine/EditCmdHistory.h"
#include "engine/OverCache.h"
#include "engine/VideoItem.h"

std::shared_ptr<VideoItem> everyStageItem(std::shared_ptr<const media::Asset> asset)
{
    EditCmdHistory history;
    auto colour = std::make_shared<EditCmd>();
    colour->cmdtype = EditCmd::kColor;
    colour->cp = everyStageRecord();
    history.doCmd(colour);
    auto item = history.applycmdVideo2_ss(std::move(asset), {0, 0});
    OverCache::sharedCache()->cacheItem_ar(
        item, ColorVideoParam::createArrayWithParam(&colour->cp));
    return item;
}
