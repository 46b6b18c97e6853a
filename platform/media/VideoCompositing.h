#pragma once

#include "platform/media/AsynchronousVideoCompositionRequest.h"
#include "platform/media/VideoCompositionRenderContext.h"
#include "platform/video/PixelBuffer.h"

#include <memory>

namespace media {

// A custom compositor: makes each output frame of a video composition from the source frames.
// A player or exporter makes one from the composition's compositor class, tells it the render
// context before the first request and whenever the context changes, then sends requests,
// several at a time, from its own thread. The compositor answers each request exactly once,
// from any thread and in any order.
class VideoCompositing {
public:
    virtual ~VideoCompositing() = default;

    // The format source frames arrive in, and the format of the destination buffers.
    virtual video::PixelBuffer::Attributes sourcePixelBufferAttributes() const = 0;
    virtual video::PixelBuffer::Attributes
    requiredPixelBufferAttributesForRenderContext() const = 0;
    virtual void renderContextChanged(std::shared_ptr<VideoCompositionRenderContext> context) = 0;
    virtual void startVideoCompositionRequest(
        std::shared_ptr<AsynchronousVideoCompositionRequest> request)
        = 0;
    // Requests already sent should finish soon, as cancelled where they have not started.
    virtual void cancelAllPendingVideoCompositionRequests() { }
};

} // namespace media
