#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/core/MediaTime.h"
#include "platform/media/TimedValues.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace media {

// How one track's pictures are placed during an instruction: a transform that takes effect
// at a time and holds until the next one.
class VideoCompositionLayerInstruction {
public:
    explicit VideoCompositionLayerInstruction(int32_t trackID)
        : m_trackID(trackID)
        , m_transforms(core::AffineTransform::identity())
    {
    }

    int32_t trackID() const { return m_trackID; }
    void setTransform(const core::AffineTransform &transform, const core::MediaTime &at);
    // The transform in force at `time`: the newest one set at or before it; identity before
    // the first.
    core::AffineTransform transformAt(const core::MediaTime &time) const;

private:
    int32_t m_trackID;
    TimedValues<core::AffineTransform> m_transforms;
};

// What a compositor is asked to make during one time range, and from which tracks.
class VideoCompositionInstruction {
public:
    core::TimeRange timeRange;
    std::vector<std::shared_ptr<VideoCompositionLayerInstruction>> layerInstructions;

    // The tracks whose frames requests in this range carry, in layer order.
    std::vector<int32_t> requiredSourceTrackIDs() const;
};

} // namespace media
