#pragma once

#include "engine/LayerBase.h"
#include "platform/core/Geometry.h"
#include "platform/media/AudioMix.h"
#include "platform/media/MutableComposition.h"
#include "platform/media/MutableVideoComposition.h"

#include <memory>

// A render item: the source's tracks in a composition, the video composition that carries the
// whole edit transform and names the compositor, the overlay layers and the sizes to render
// and to show at. Built by EditCmdHistory for every play and export; main thread.
class VideoItem {
public:
    std::shared_ptr<media::MutableComposition> ass;
    std::shared_ptr<media::MutableVideoComposition> videoComposition;
    std::shared_ptr<media::AudioMix> audioMix;
    std::shared_ptr<LayerBase> watermark; // the newest logo command's layer
    std::shared_ptr<LayerBase> shapemark; // the newest canvas command's layer
    core::Size renderSize;
    core::Size playSize;
    int crack = 0; // 1 for a shape canvas, whose layers overhang by 2 points

    // The overlays' bounds become (0, 0, playSize), 2 larger each way with `crack`.
    void updateForPlay();
    // The overlays' bounds become (0, 0, renderSize).
    void updateForExport();
    // For an export: updateForExport, then the canvas picture and the logo above it become the
    // video composition's overlay pictures, which the exporter lays over every frame after the
    // colour filters. Without a video composition nothing is laid.
    void layOverlaysForExport();
};
