/*
 * Holds one frame request and lets the compositor finish it once. Each finish call first claims
 * the request through an atomic flag and records its frame or error. complete() then releases the
 * source frames, publishes the outcome and runs the completion callback.
 */
#include "platform/media/AsynchronousVideoCompositionRequest.h"

#include "platform/media/FfmpegHandles.h"

namespace media {

AsynchronousVideoCompositionRequest::AsynchronousVideoCompositionRequest(core::MediaTime time,
    std::shared_ptr<const VideoCompositionInstruction> instruction,
    std::shared_ptr<VideoCompositionRenderContext> context,
    std::map<int32_t, std::shared_ptr<video::PixelBuffer>> sources, Completion completion)
    : m_time(time)
    , m_instruction(std::move(instruction))
    , m_context(std::move(context))
    , m_sources(std::move(sources))
    , m_completion(std::move(completion))
{
}

std::vector<int32_t> AsynchronousVideoCompositionRequest::sourceTrackIDs() const
{
    // Without an instruction no track is needed, so the list is empty.
    return m_instruction ? m_instruction->requiredSourceTrackIDs() : std::vector<int32_t>{};
}

std::shared_ptr<video::PixelBuffer> AsynchronousVideoCompositionRequest::sourceFrameByTrackID(
    int32_t trackID) const
{
    auto it = m_sources.find(trackID);
    return it == m_sources.end() ? nullptr : it->second;
}

bool AsynchronousVideoCompositionRequest::claim()
{
    // exchange returns the old value, so among concurrent finishes exactly one sees false and goes
    // on.
    if (m_claimed.exchange(true)) {
        qCWarning(lcMedia)
            << "a composition request was finished twice; the later finish is ignored";
        return false;
    }
    return true;
}

void AsynchronousVideoCompositionRequest::complete(Outcome outcome)
{
    // Source frames go back to their pools as soon as the frame is made.
    m_sources.clear();
    // The frame or error was set before this store, so whoever sees the new outcome also finds
    // them set.
    m_outcome.store(outcome);
    if (m_completion) {
        // Moved out first, so the callback runs at most once and is released when it returns, even
        // if it reaches back into this request.
        Completion completion = std::move(m_completion);
        completion(*this);
    }
}

void AsynchronousVideoCompositionRequest::finishWithComposedVideoFrame(
    std::shared_ptr<video::PixelBuffer> frame)
{
    if (!claim())
        return;
    if (!frame) {
        m_error = QStringLiteral("the compositor returned no frame");
        complete(Outcome::Failed);
        return;
    }
    m_frame = std::move(frame);
    complete(Outcome::Composed);
}

void AsynchronousVideoCompositionRequest::finishWithError(const QString &error)
{
    if (!claim())
        return;
    m_error = error.isEmpty() ? QStringLiteral("the compositor failed") : error;
    complete(Outcome::Failed);
}

void AsynchronousVideoCompositionRequest::finishCancelledRequest()
{
    if (!claim())
        return;
    complete(Outcome::Cancelled);
}

} // namespace media
