/*
 * Defines the shared counters and the request handling of the compositors the media tests plug in.
 * CopyCompositor composes on two serial queues of its own, so requests finish off the calling
 * thread and possibly out of order. HoldingCompositor keeps requests until they are cancelled. The
 * other compositors answer on the calling thread. The counters and the last recorded time are
 * static, shared by every instance and read by the tests.
 */
#include "TestCompositors.h"

std::atomic<int> CopyCompositor::maximumInFlight{0};
std::atomic<int> CopyCompositor::contextChanges{0};
std::atomic<int> HoldingCompositor::held{0};
std::mutex RecordingCompositor::s_mutex;
core::MediaTime RecordingCompositor::s_last = core::MediaTime::invalid();

void CopyCompositor::renderContextChanged(
    std::shared_ptr<media::VideoCompositionRenderContext> context)
{
    m_context = std::move(context);
    ++contextChanges;
}

void CopyCompositor::startVideoCompositionRequest(
    std::shared_ptr<media::AsynchronousVideoCompositionRequest> request)
{
    // The in-flight count rises as each request is handed on to a queue and falls on that queue
    // before the request is finished.
    const int now = ++m_inFlight;
    int seen = maximumInFlight.load();
    // On failure, compare_exchange_weak reloads seen, so the loop stops once the new peak is
    // stored or another thread has stored one at least as high.
    while (now > seen && !maximumInFlight.compare_exchange_weak(seen, now)) { }
    // Requests alternate by parity between the two queues, so consecutive ones can finish in
    // either order.
    core::SerialQueue &queue = (m_sent++ % 2) ? m_odd : m_even;
    queue.async([this, request] {
        auto destination = m_context->newPixelBuffer();
        const auto ids = request->sourceTrackIDs();
        auto source = ids.empty() ? nullptr : request->sourceFrameByTrackID(ids.front());
        --m_inFlight;
        if (!destination) {
            request->finishWithError("no destination");
            return;
        }
        if (source && !destination->copyFrom(*source)) {
            request->finishWithError("source and destination sizes differ");
            return;
        }
        // With no source track, the destination gets the same fill that PictureCompositor uses for
        // its black frame.
        if (!source)
            destination->fill(16, 128, 128);
        request->finishWithComposedVideoFrame(destination);
    });
}

void HoldingCompositor::startVideoCompositionRequest(
    std::shared_ptr<media::AsynchronousVideoCompositionRequest> request)
{
    std::lock_guard lock(m_mutex);
    // Requests are only stored here, and the held count is never lowered.
    m_requests.push_back(std::move(request));
    ++held;
}

void HoldingCompositor::cancelAllPendingVideoCompositionRequests()
{
    std::deque<std::shared_ptr<media::AsynchronousVideoCompositionRequest>> requests;
    {
        std::lock_guard lock(m_mutex);
        // The swap under the lock empties the store, and the requests are finished outside the
        // lock. A finish that led back into startVideoCompositionRequest would otherwise block on
        // the same mutex.
        requests.swap(m_requests);
    }
    for (auto &request : requests)
        request->finishCancelledRequest();
}

void FailingCompositor::startVideoCompositionRequest(
    std::shared_ptr<media::AsynchronousVideoCompositionRequest> request)
{
    // Requests at or after 1 s fail, and earlier ones pass their first track's frame through.
    if (request->compositionTime() >= core::MediaTime{1, 1}) {
        request->finishWithError("the picture could not be made");
        return;
    }
    const auto ids = request->sourceTrackIDs();
    request->finishWithComposedVideoFrame(request->sourceFrameByTrackID(ids.front()));
}

void PictureCompositor::startVideoCompositionRequest(
    std::shared_ptr<media::AsynchronousVideoCompositionRequest> request)
{
    auto destination = request->renderContext()->newPixelBuffer();
    if (!destination) {
        request->finishWithError("no destination");
        return;
    }
    destination->fill(16, 128, 128);
    // The picture is added only when the render context shows its frames, so a context that does
    // not show them gets the planes alone.
    if (request->renderContext()->showsFrames()) {
        QImage picture(destination->width(), destination->height(), QImage::Format_RGBX8888);
        picture.fill(Qt::magenta);
        destination->setPicture(std::move(picture));
    }
    request->finishWithComposedVideoFrame(destination);
}

void RecordingCompositor::startVideoCompositionRequest(
    std::shared_ptr<media::AsynchronousVideoCompositionRequest> request)
{
    const auto ids = request->sourceTrackIDs();
    {
        std::lock_guard lock(s_mutex);
        // The time is stored under the lock because requests may come from several threads.
        s_last = request->compositionTime();
    }
    request->finishWithComposedVideoFrame(request->sourceFrameByTrackID(ids.front()));
}

core::MediaTime RecordingCompositor::lastComposed()
{
    std::lock_guard lock(s_mutex);
    return s_last;
}

void RecordingCompositor::forget()
{
    std::lock_guard lock(s_mutex);
    // Resetting to invalid lets a test tell whether anything has been composed since.
    s_last = core::MediaTime::invalid();
}
