#pragma once

#include "engine/ORVBasicRenderer.h"
#include "platform/core/DispatchQueue.h"
#include "platform/media/VideoCompositing.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class OverCache;

// The custom compositor every render item names: each frame request runs on a serial rendering
// queue, where the renderer draws the source frame through the edit transform, the frame cache
// runs the colour filters and the result becomes a new destination frame. While more requests
// wait, a frame's colour chain and then its read-back are left in flight, and its request
// finishes during a later one's. The edit transform is the process-wide current track
// transform, read at the first frame with a source after each render-context change.
class ORVCompositor final : public media::VideoCompositing {
public:
    // Colour filters from `cache`, or from the shared frame cache when it is null.
    explicit ORVCompositor(std::shared_ptr<OverCache> cache = {});

    video::PixelBuffer::Attributes sourcePixelBufferAttributes() const override;
    video::PixelBuffer::Attributes requiredPixelBufferAttributesForRenderContext() const override;
    void renderContextChanged(
        std::shared_ptr<media::VideoCompositionRenderContext> context) override;
    void startVideoCompositionRequest(
        std::shared_ptr<media::AsynchronousVideoCompositionRequest> request) override;
    // Requests sent before this finish as cancelled; later ones render.
    void cancelAllPendingVideoCompositionRequests() override;

    // Renders the request's frame into a new destination buffer, or returns null with `error`
    // set; on the rendering queue.
    std::shared_ptr<video::PixelBuffer> newRenderedPixelBufferForRequest_error(
        const media::AsynchronousVideoCompositionRequest &request, QString *error);

    const std::shared_ptr<ORVBasicRenderer> &oglRenderer() const { return m_oglRenderer; }
    bool renderContextDidChange() const { return m_renderContextDidChange.load(); }

    // The render transform for a source of `sourceSize` drawn through `trackTransform` into a
    // destination of `destinationSize`: quad corners (-1 to 1) to normalised coordinates.
    static core::AffineTransform renderTransformFor(core::Size sourceSize,
        const core::AffineTransform &trackTransform, core::Size destinationSize);

private:
    // What a request asks to be drawn: a new destination buffer, the source frame (null when
    // there is none at its time) and the time.
    struct Frame {
        std::shared_ptr<video::PixelBuffer> destination;
        std::shared_ptr<video::PixelBuffer> source;
        float time;
    };
    // Sets the renderer up for the request's frame; nothing, with `error` set, when there is no
    // destination buffer.
    std::optional<Frame> frameForRequest(
        const media::AsynchronousVideoCompositionRequest &request, QString *error);
    // Renders the request's frame, leaving it in flight where the renderer can; the request
    // finishes when the frame is in its destination. On the rendering queue.
    void renderRequest(const std::shared_ptr<media::AsynchronousVideoCompositionRequest> &request);
    std::shared_ptr<media::VideoCompositionRenderContext> renderContext() const;

    mutable std::mutex m_contextMutex;
    std::shared_ptr<media::VideoCompositionRenderContext> m_renderContext;
    std::atomic<bool> m_renderContextDidChange{false};
    std::atomic<bool> m_shouldCancelAllRequests{false};
    // Requests handed to the rendering queue and not yet taken up there.
    std::atomic<int> m_queuedRequests{0};
    std::shared_ptr<ORVBasicRenderer> m_oglRenderer;
    // Declared last so they are stopped first, while the renderer still exists.
    core::SerialQueue m_renderContextQueue{"com.apple.orvcompositor.rendercontextqueue"};
    core::SerialQueue m_renderingQueue{"com.apple.orvcompositor.renderingqueue"};
};
