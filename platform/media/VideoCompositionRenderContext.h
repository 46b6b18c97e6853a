#pragma once

#include "platform/core/Geometry.h"
#include "platform/media/ShownArea.h"
#include "platform/video/PixelBufferPool.h"

#include <QSize>

#include <memory>

namespace media {

class MutableVideoComposition;

// What a compositor renders into: the render size, a source of destination buffers of that
// size and where the frames go. A compositor gets a new context whenever these change. Safe to
// use from any thread.
class VideoCompositionRenderContext {
public:
    VideoCompositionRenderContext(core::Size size,
        std::shared_ptr<const MutableVideoComposition> composition,
        std::shared_ptr<video::PixelBufferPool> pool, bool showsFrames = false,
        std::shared_ptr<const ShownArea> shownArea = {});

    core::Size size() const { return m_size; }
    const std::shared_ptr<const MutableVideoComposition> &videoComposition() const
    {
        return m_composition;
    }
    // A destination buffer of the render size with undefined content; null when none can be
    // had (the pool's limit is reached or memory ran out), which a compositor must handle.
    std::shared_ptr<video::PixelBuffer> newPixelBuffer() const;
    // True when the frames go to a screen (a player) rather than an encoder: a compositor may
    // then hand each one back as its picture (PixelBuffer::picture) in place of its planes.
    bool showsFrames() const { return m_showsFrames; }
    // The size a picture for the screen is made at: the render size scaled down to what the
    // screen's area shows of it, as that area is now (it follows the view's size); the render
    // size when no area is known.
    QSize shownPictureSize() const;

private:
    core::Size m_size;
    std::shared_ptr<const MutableVideoComposition> m_composition;
    std::shared_ptr<video::PixelBufferPool> m_pool;
    bool m_showsFrames;
    std::shared_ptr<const ShownArea> m_shownArea;
};

} // namespace media
