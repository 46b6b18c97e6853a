#pragma once

#include "platform/media/VideoCompositing.h"

#include <memory>
#include <mutex>

namespace media {

// A compositor that places each track's pictures as its layer instruction says: every source
// pixel goes where the layer's transform at the frame's time takes it, inside the render size.
// Layers are drawn from the last instruction up to the first, so the first lies on top; where
// no layer reaches, the frame is black. Pictures are moved, turned and cropped, not scaled, so
// a pixel is copied whole (the nearest source pixel). Works inline on the caller's thread.
class LayerTransformCompositor final : public VideoCompositing {
public:
    video::PixelBuffer::Attributes sourcePixelBufferAttributes() const override { return {}; }
    video::PixelBuffer::Attributes requiredPixelBufferAttributesForRenderContext() const override
    {
        return {};
    }
    void renderContextChanged(std::shared_ptr<VideoCompositionRenderContext> context) override;
    void startVideoCompositionRequest(
        std::shared_ptr<AsynchronousVideoCompositionRequest> request) override;

    // Draws `source` into `destination` through `transform` (source pixels to destination
    // pixels); destination pixels no source pixel lands on keep what they held.
    static void drawTransformed(const video::PixelBuffer &source,
        const core::AffineTransform &transform, video::PixelBuffer &destination);

private:
    std::mutex m_mutex;
    std::shared_ptr<VideoCompositionRenderContext> m_context;
};

} // namespace media
