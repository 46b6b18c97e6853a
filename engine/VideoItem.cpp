/*
 * Sizes a render item's logo and canvas overlay layers for playing or exporting, and for an export
 * copies their pictures into the video composition's overlay list.
 */
#include "engine/VideoItem.h"

namespace {

void setBounds(const std::shared_ptr<LayerBase> &layer, core::Size size)
{
    if (layer)
        layer->bounds = {0, 0, size.width, size.height};
}

} // namespace

void VideoItem::updateForPlay()
{
    // With crack 1, a 320 x 240 play size gives 322 x 242 bounds.
    const double grow = crack == 1 ? 2 : 0;
    const core::Size size{playSize.width + grow, playSize.height + grow};
    setBounds(watermark, size);
    setBounds(shapemark, size);
}

void VideoItem::updateForExport()
{
    setBounds(watermark, renderSize);
    setBounds(shapemark, renderSize);
}

void VideoItem::layOverlaysForExport()
{
    updateForExport();
    if (!videoComposition)
        return;
    videoComposition->overlayPictures.clear();
    // The canvas goes first so the logo is listed after it; layers with no contents are skipped.
    for (const std::shared_ptr<LayerBase> &layer : {shapemark, watermark}) {
        if (layer && !layer->contents.isNull())
            videoComposition->overlayPictures.push_back({layer->contents, layer->bounds});
    }
}
