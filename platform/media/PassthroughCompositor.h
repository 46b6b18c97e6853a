#pragma once

#include "platform/media/VideoCompositing.h"
#include "platform/video/FrameConverter.h"

#include <mutex>

namespace media {

// The compositor used when a video composition names none: each output frame is the source
// frame of the instruction's first track, scaled to the render size when the sizes differ,
// or black where that track shows nothing. Works inline on the caller's thread.
class PassthroughCompositor final : public VideoCompositing {
public:
    video::PixelBuffer::Attributes sourcePixelBufferAttributes() const override { return {}; }
    video::PixelBuffer::Attributes requiredPixelBufferAttributesForRenderContext() const override
    {
        return {};
    }
    void renderContextChanged(std::shared_ptr<VideoCompositionRenderContext> context) override;
    void startVideoCompositionRequest(
        std::shared_ptr<AsynchronousVideoCompositionRequest> request) override;

private:
    std::mutex m_mutex;
    std::shared_ptr<VideoCompositionRenderContext> m_context;
    video::FrameConverter m_converter;
};

} // namespace media
