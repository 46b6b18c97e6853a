/*
 * Drives frame requests through the renderer on a serial rendering queue.
 * startVideoCompositionRequest() counts each request, then on the queue either finishes it
 * cancelled or hands it to renderRequest(). renderRequest() gets a destination and a source
 * through frameForRequest() and lets the renderer call back once the frame is in place. The render
 * context is swapped on its own queue and read under a mutex. Each swap raises a flag that makes
 * the next frame with a source recompute the render transform.
 */
#include "engine/ORVCompositor.h"

#include "engine/CurrentTrackTransform.h"
#include "engine/ORVRenderer.h"

ORVCompositor::ORVCompositor(std::shared_ptr<OverCache> cache)
    : m_oglRenderer(std::make_shared<ORVRenderer>(std::move(cache)))
{
}

video::PixelBuffer::Attributes ORVCompositor::sourcePixelBufferAttributes() const
{
    return {video::PixelBuffer::kFormat420v, true};
}

video::PixelBuffer::Attributes ORVCompositor::requiredPixelBufferAttributesForRenderContext() const
{
    return {video::PixelBuffer::kFormat420v, true};
}

void ORVCompositor::renderContextChanged(
    std::shared_ptr<media::VideoCompositionRenderContext> context)
{
    m_renderContextQueue.sync([&] {
        {
            std::lock_guard lock(m_contextMutex);
            m_renderContext = std::move(context);
        }
        m_renderContextDidChange = true;
    });
}

void ORVCompositor::startVideoCompositionRequest(
    std::shared_ptr<media::AsynchronousVideoCompositionRequest> request)
{
    // Counted before queueing and uncounted when the block starts, so a request that arrives while
    // this one renders keeps the count above zero, and this frame may stay in flight for it.
    ++m_queuedRequests;
    m_renderingQueue.async([this, request = std::move(request)] {
        --m_queuedRequests;
        if (m_shouldCancelAllRequests)
            request->finishCancelledRequest();
        else
            renderRequest(request);
        // A frame left in flight waits for the next request to finish it; with none queued
        // it is finished now, so no request waits for one that may never come.
        if (m_queuedRequests == 0)
            m_oglRenderer->finishFramesInFlight();
    });
}

void ORVCompositor::renderRequest(
    const std::shared_ptr<media::AsynchronousVideoCompositionRequest> &request)
{
    QString error;
    std::optional<Frame> frame = frameForRequest(*request, &error);
    if (!frame) {
        // Requests finish in the order they came.
        m_oglRenderer->finishFramesInFlight();
        request->finishWithError(error);
        return;
    }
    // The callback may run during a later request, so it holds the request and the destination by
    // value.
    m_oglRenderer->renderPixelBufferLater(frame->destination, frame->source, frame->time,
        [request, destination = frame->destination](const QString &failed) {
            if (failed.isEmpty())
                request->finishWithComposedVideoFrame(destination);
            else
                request->finishWithError(failed);
        });
}

void ORVCompositor::cancelAllPendingVideoCompositionRequests()
{
    m_shouldCancelAllRequests = true;
    // The barrier block runs only after every block queued before it has run, so only those blocks
    // see the flag set.
    m_renderingQueue.barrierAsync([this] { m_shouldCancelAllRequests = false; });
}

std::shared_ptr<video::PixelBuffer> ORVCompositor::newRenderedPixelBufferForRequest_error(
    const media::AsynchronousVideoCompositionRequest &request, QString *error)
{
    std::optional<Frame> frame = frameForRequest(request, error);
    if (!frame)
        return nullptr;
    QString failed;
    if (!m_oglRenderer->renderPixelBuffer_usingForegroundSourceBuffer_tt(
            frame->destination, frame->source, frame->time, &failed)) {
        if (error)
            *error = failed;
        return nullptr;
    }
    return frame->destination;
}

std::optional<ORVCompositor::Frame> ORVCompositor::frameForRequest(
    const media::AsynchronousVideoCompositionRequest &request, QString *error)
{
    std::shared_ptr<video::PixelBuffer> source;
    const auto &instruction = request.videoCompositionInstruction();
    if (instruction && !instruction->layerInstructions.empty())
        source = request.sourceFrameByTrackID(instruction->layerInstructions.front()->trackID());
    const auto context = renderContext();
    auto destination = context ? context->newPixelBuffer() : nullptr;
    if (!destination) {
        // The transform flag stays as it is, so the next frame still computes it.
        if (error)
            *error = QStringLiteral("no destination pixel buffer");
        return std::nullopt;
    }
    if (m_renderContextDidChange) {
        m_oglRenderer->setRenderTransform(renderTransformFor(
            {double(source ? source->width() : 0), double(source ? source->height() : 0)},
            currentTrackTransform(),
            {double(destination->width()), double(destination->height())}));
        // With no source the sizes are zero and the transform collapses every corner to one point,
        // so the flag is kept for the next frame that has a source.
        if (source)
            m_renderContextDidChange = false;
    }
    // `context` is not null here, since the destination was made from it. These are set on every
    // frame, so a context change shows at once.
    m_oglRenderer->setShowsFrames(context->showsFrames());
    m_oglRenderer->setShownSize(context->shownPictureSize());
    return Frame{
        std::move(destination), std::move(source), float(request.compositionTime().seconds())};
}

core::AffineTransform ORVCompositor::renderTransformFor(
    core::Size sourceSize, const core::AffineTransform &trackTransform, core::Size destinationSize)
{
    const double sw = sourceSize.width, sh = sourceSize.height;
    const double dw = destinationSize.width, dh = destinationSize.height;
    // Example: a 1920 x 1080 source, the identity track transform and a 960 x 540 destination map
    // corner (1, 1) to pixel (1920, 1080) and then to (3, 3). Only the quarter of the source
    // nearest its origin fills the destination.
    const core::AffineTransform toSource{sw / 2, 0, 0, sh / 2, sw / 2, sh / 2};
    const core::AffineTransform toDestination{2 / dw, 0, 0, 2 / dh, -1, -1};
    return core::concat(core::concat(toSource, trackTransform), toDestination);
}

std::shared_ptr<media::VideoCompositionRenderContext> ORVCompositor::renderContext() const
{
    // The copy taken under the lock keeps the context alive for the caller even if
    // renderContextChanged() replaces it meanwhile.
    std::lock_guard lock(m_contextMutex);
    return m_renderContext;
}
