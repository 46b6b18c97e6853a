#include "editor/UprightComposition.h"

#include "platform/media/Asset.h"
#include "platform/media/FrameDriver.h"
#include "platform/media/LayerTransformCompositor.h"
#include "platform/media/MutableVideoComposition.h"

std::shared_ptr<media::MutableVideoComposition> uprightComposition(const media::Asset &asset)
{
    const auto videos = asset.tracksWithMediaType(media::MediaType::Video);
    if (videos.empty() || videos.front()->preferredTransform().isIdentity())
        return nullptr;
    // The asset's own composition already places the track through its display matrix; the
    // picture it makes is the turned one.
    auto composition = media::FrameDriver::videoCompositionWithPropertiesOfAsset(asset);
    const core::Rect turned = videos.front()->preferredTransform().apply(
        core::Rect(0, 0, composition->renderSize.width, composition->renderSize.height));
    composition->renderSize = {turned.width(), turned.height()};
    composition->setCustomVideoCompositorClass<media::LayerTransformCompositor>();
    return composition;
}
