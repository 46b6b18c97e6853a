/*
 * Holds a compositor's render settings and derives from them the size of a picture for the screen
 * and new destination buffers.
 */
#include "platform/media/VideoCompositionRenderContext.h"

namespace media {

VideoCompositionRenderContext::VideoCompositionRenderContext(core::Size size,
    std::shared_ptr<const MutableVideoComposition> composition,
    std::shared_ptr<video::PixelBufferPool> pool, bool showsFrames,
    std::shared_ptr<const ShownArea> shownArea)
    : m_size(size)
    , m_composition(std::move(composition))
    , m_pool(std::move(pool))
    , m_showsFrames(showsFrames)
    , m_shownArea(std::move(shownArea))
{
}

QSize VideoCompositionRenderContext::shownPictureSize() const
{
    // Fractional render sizes are truncated, so 1919.6 by 1080 becomes 1919 by 1080 before any
    // shown area scales it.
    const QSize size(int(m_size.width), int(m_size.height));
    return m_shownArea ? m_shownArea->pictureSize(size) : size;
}

std::shared_ptr<video::PixelBuffer> VideoCompositionRenderContext::newPixelBuffer() const
{
    // Without a pool the answer is null, like a pool that has run dry.
    return m_pool ? m_pool->createPixelBuffer() : nullptr;
}

} // namespace media
