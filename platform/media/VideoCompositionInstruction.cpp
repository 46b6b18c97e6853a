/*
 * Stores each layer's transforms in a timed-value list and reports which distinct tracks an
 * instruction's layers draw from.
 */
#include "platform/media/VideoCompositionInstruction.h"

#include <algorithm>

namespace media {

void VideoCompositionLayerInstruction::setTransform(
    const core::AffineTransform &transform, const core::MediaTime &at)
{
    m_transforms.set(transform, at);
}

core::AffineTransform VideoCompositionLayerInstruction::transformAt(
    const core::MediaTime &time) const
{
    return m_transforms.at(time);
}

std::vector<int32_t> VideoCompositionInstruction::requiredSourceTrackIDs() const
{
    std::vector<int32_t> ids;
    // Null layers are skipped and a repeated track is kept at its first place: layers for tracks
    // 2, 1, 2 give 2, 1.
    for (const auto &layer : layerInstructions)
        if (layer && std::find(ids.begin(), ids.end(), layer->trackID()) == ids.end())
            ids.push_back(layer->trackID());
    return ids;
}

} // namespace media
