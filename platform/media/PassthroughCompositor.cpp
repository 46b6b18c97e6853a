#include "platform/media/PassthroughCompositor.h"

namespace media {

void PassthroughCompositor::renderContextChanged(
    std::shared_ptr<VideoCompositionRenderContext> context)
{
    std::lock_guard lock(m_mutex);
    m_context = std::move(context);
}

void PassthroughCompositor::startVideoCompositionRequest(
    std::shared_ptr<AsynchronousVideoCompositionRequest> request)
{
    std::lock_guard lock(m_mutex);
    const auto ids = request->sourceTrackIDs();
    auto source = ids.empty() ? nullptr : request->sourceFrameByTrackID(ids.front());
    const core::Size size = m_context ? m_context->size() : core::Size{};
    // A source of the render size is the frame itself: nothing needs copying.
    if (source && source->width() == static_cast<int>(size.width)
        && source->height() == static_cast<int>(size.height)) {
        request->finishWithComposedVideoFrame(std::move(source));
        return;
    }
    auto destination = m_context ? m_context->newPixelBuffer() : nullptr;
    if (!destination) {
        request->finishWithError(QStringLiteral("no destination buffer"));
        return;
    }
    if (!source) {
        destination->fill(16, 128, 128);
    } else if (!m_converter.scale(*source, *destination)) {
        // A buffer from the pool holds an earlier picture: it must not go out as this one.
        request->finishWithError(QStringLiteral("the %1 x %2 source frame cannot be scaled")
                                     .arg(source->width())
                                     .arg(source->height()));
        return;
    }
    request->finishWithComposedVideoFrame(std::move(destination));
}

} // namespace media
