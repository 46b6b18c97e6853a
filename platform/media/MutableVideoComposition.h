#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/MediaTime.h"
#include "platform/media/VideoCompositionInstruction.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

namespace media {

class VideoCompositing;

// How a composition's video is rendered: the picture size, the frame grid, the instructions
// along the timeline and the compositor that makes each frame. Plain data, built on one thread.
class MutableVideoComposition {
public:
    // Makes the compositor a player or exporter uses; each of them makes its own.
    using CompositorFactory = std::function<std::shared_ptr<VideoCompositing>()>;

    core::Size renderSize;
    core::MediaTime frameDuration{1, 30};
    std::vector<std::shared_ptr<VideoCompositionInstruction>> instructions;

    // A picture an exporter lays over every composed frame: `picture` stretched over `frame`,
    // in render-size pixels with the origin at the top left. Players ignore these: they show
    // overlays of their own above the picture.
    struct OverlayPicture {
        QImage picture;
        core::Rect frame;
    };
    // Laid over the frames in order, the first lowest.
    std::vector<OverlayPicture> overlayPictures;

    // The compositor "class": set it with setCustomVideoCompositorClass<T>() for a T with a
    // default constructor, or with a factory.
    void setCustomVideoCompositorClass(CompositorFactory factory)
    {
        m_factory = std::move(factory);
    }
    template <class T> void setCustomVideoCompositorClass()
    {
        m_factory = [] { return std::make_shared<T>(); };
    }
    const CompositorFactory &customVideoCompositorClass() const { return m_factory; }

    // The instruction whose range holds `time`, or null.
    std::shared_ptr<VideoCompositionInstruction> instructionAt(const core::MediaTime &time) const;

private:
    CompositorFactory m_factory;
};

} // namespace media
