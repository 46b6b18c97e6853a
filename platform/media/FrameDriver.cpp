/*
 * Drives a video composition's compositor frame by frame. start() launches runLoop on a thread of
 * the driver's own with a fresh Run. The loop keeps a window of requests out: each is built by
 * makeRequest from frames decoded by per-track readers and handed over by send. Each request's
 * completion files its result in the Run by frame index, so the loop can pass frames to the sink
 * strictly in index order. stop() raises the Run's stopping flag, cancels what the compositor
 * holds and joins the thread; frameAt() uses the same makeRequest and send path but waits for one
 * answer on the calling thread.
 */
#include "platform/media/FrameDriver.h"

#include "platform/core/Geometry.h"
#include "platform/media/FfmpegHandles.h"
#include "platform/media/MediaLimits.h"
#include "platform/media/PassthroughCompositor.h"
#include "platform/media/VideoTrackReader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>

namespace media {

using core::MediaTime;
using Outcome = AsynchronousVideoCompositionRequest::Outcome;

// State one run shares with the requests it sent; requests may finish after the run is gone.
struct FrameDriver::Run {
    // Guards finished and inFlight; stopping is also set under it, so a waiter checking its
    // predicate cannot miss the change.
    std::mutex mutex;
    std::condition_variable changed;
    // Results that come back ahead of their turn wait here until the loop reaches their index.
    std::map<int64_t, Frame> finished; // by frame index
    std::atomic<bool> stopping{false};
    // Requests sent and not yet answered; the loop waits for this to fall to zero before calling
    // done.
    int inFlight = 0;
};

namespace {

// A compositor that never answers must not hang the driver for ever on stop.
constexpr auto kStopGrace = std::chrono::seconds(10);

// Whole pixels, and at least 2 x 2.
core::Size usableSize(core::Size size)
{
    return core::atLeastTwoByTwo({std::floor(size.width), std::floor(size.height)});
}

} // namespace

std::shared_ptr<MutableVideoComposition> FrameDriver::videoCompositionWithPropertiesOfAsset(
    const Asset &asset)
{
    // With no video track the composition is returned as made, with no instruction, render size or
    // frame duration set here.
    auto composition = std::make_shared<MutableVideoComposition>();
    const auto videos = asset.tracksWithMediaType(MediaType::Video);
    if (videos.empty())
        return composition;
    // Only the first video track is shown, with its preferred transform applied from time zero
    // over the whole asset.
    const auto &track = videos.front();
    composition->renderSize = track->naturalSize();
    composition->frameDuration = frameDurationOf(*track);
    auto instruction = std::make_shared<VideoCompositionInstruction>();
    instruction->timeRange = {MediaTime::zero(), asset.duration()};
    auto layer = std::make_shared<VideoCompositionLayerInstruction>(track->trackID());
    layer->setTransform(track->preferredTransform(), MediaTime::zero());
    instruction->layerInstructions.push_back(layer);
    composition->instructions.push_back(instruction);
    return composition;
}

MediaTime FrameDriver::frameDurationOf(const AssetTrack &track)
{
    const float rate = track.nominalFrameRate();
    // Rates at or below zero or above 240 count as unknown; at 25 fps the duration is 0.04 s on a
    // 90000 timescale.
    return rate > 0 && rate <= 240 ? MediaTime::fromSeconds(1.0 / rate, 90000) : MediaTime{1, 30};
}

FrameDriver::FrameDriver(std::shared_ptr<const Asset> asset,
    std::shared_ptr<const MutableVideoComposition> composition, bool showsFrames,
    std::shared_ptr<const ShownArea> shownArea)
    : m_asset(std::move(asset))
    , m_composition(
          composition ? std::move(composition) : videoCompositionWithPropertiesOfAsset(*m_asset))
{
    // The composition's own compositor factory wins; when there is none, or it makes nothing,
    // frames go through the passthrough compositor.
    const auto &factory = m_composition->customVideoCompositorClass();
    m_compositor = factory ? factory() : nullptr;
    if (!m_compositor)
        m_compositor = std::make_shared<PassthroughCompositor>();
    const core::Size size = renderSize();
    // The pool's buffers match the render size, which is already whole pixels, so the casts drop
    // nothing.
    auto pool = video::PixelBufferPool::create(
        static_cast<int>(size.width), static_cast<int>(size.height));
    m_context = std::make_shared<VideoCompositionRenderContext>(
        size, m_composition, pool, showsFrames, std::move(shownArea));
    // The compositor learns its context before any request can reach it.
    m_compositor->renderContextChanged(m_context);
}

FrameDriver::~FrameDriver()
{
    // Joins the run's thread, so no runLoop outlives the driver it captures as this.
    stop();
}

core::Size FrameDriver::renderSize() const
{
    return usableSize(m_composition->renderSize);
}

int FrameDriver::requestsInFlight() const
{
    const core::Size size = renderSize();
    // Large is judged on the render size, not on the sizes of the source tracks.
    return isLargePicture(int64_t(size.width), int64_t(size.height)) ? kLargePictureRequestsInFlight
                                                                     : kRequestsInFlight;
}

int64_t FrameDriver::frameCount(const core::TimeRange &range) const
{
    const MediaTime step = m_composition->frameDuration;
    // A missing or non-positive frame duration or range duration yields no frames, so a run ends
    // at once and calls done(true).
    if (!step.isValid() || step.value <= 0 || !range.duration.isValid()
        || range.duration.value <= 0)
        return 0;
    // Exact rational ceiling of duration / step.
    const __int128 num = static_cast<__int128>(range.duration.value) * step.timescale;
    const __int128 den = static_cast<__int128>(step.value) * range.duration.timescale;
    // Example: a duration of 10/600 s over a step of 1/30 s gives num 300 and den 600, so (300 +
    // 599) / 600 = 1 frame; one second (600/600) gives 18000 / 600 = 30 frames. The 128-bit
    // products keep large values and timescales from overflowing.
    return static_cast<int64_t>((num + den - 1) / den);
}

std::shared_ptr<AsynchronousVideoCompositionRequest> FrameDriver::makeRequest(const MediaTime &time,
    AsynchronousVideoCompositionRequest::Completion completion, QString *sourceError)
{
    auto instruction = m_composition->instructionAt(time);
    std::map<int32_t, std::shared_ptr<video::PixelBuffer>> sources;
    if (instruction) {
        for (int32_t id : instruction->requiredSourceTrackIDs()) {
            // Readers are made on first use for each track ID and kept for the driver's life, so
            // successive times decode from the same reader.
            auto &reader = m_readers[id];
            if (!reader) {
                auto track = m_asset->trackWithTrackID(id);
                // An ID the asset does not know leaves its map entry empty and its source absent,
                // with no error; the lookup is tried again on the next request.
                if (!track)
                    continue;
                reader = std::make_unique<VideoTrackReader>(*track);
            }
            // A reader that gives no frame and no error leaves its track out silently; only the
            // first reader error is kept.
            if (auto frame = reader->frameAt(time))
                sources[id] = std::move(frame);
            else if (!reader->error().isEmpty() && sourceError->isEmpty())
                *sourceError = reader->error();
        }
    }
    return std::make_shared<AsynchronousVideoCompositionRequest>(
        time, instruction, m_context, std::move(sources), std::move(completion));
}

void FrameDriver::send(
    std::shared_ptr<AsynchronousVideoCompositionRequest> request, const QString &sourceError)
{
    // A source that cannot be read fails the frame: drawn without it, it would pass for a
    // black or frozen picture.
    if (!sourceError.isEmpty()) {
        request->finishWithError(
            QStringLiteral("the source frame cannot be read: %1").arg(sourceError));
        return;
    }
    m_compositor->startVideoCompositionRequest(std::move(request));
}

void FrameDriver::start(const core::TimeRange &range, Sink sink, Done done)
{
    // Starting again is a seek: the previous thread is joined before a new Run replaces m_run, so
    // old completions land on the old Run or on nothing.
    stop();
    m_run = std::make_shared<Run>();
    // The thread holds its own reference to the Run, which stays alive while the loop uses it even
    // after stop resets m_run.
    m_thread = std::thread([this, run = m_run, range, sink = std::move(sink),
                               done = std::move(done)] { runLoop(run, range, sink, done); });
}

void FrameDriver::stop()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_run->mutex);
        m_run->stopping = true;
    }
    m_run->changed.notify_all();
    // Cancelling lets the requests the compositor holds finish, so the loop's wait for requests in
    // flight can end before the grace period.
    m_compositor->cancelAllPendingVideoCompositionRequests();
    m_thread.join();
    m_run.reset();
}

void FrameDriver::runLoop(
    const std::shared_ptr<Run> &run, core::TimeRange range, Sink sink, Done done)
{
    const int64_t total = frameCount(range);
    const MediaTime step = m_composition->frameDuration;
    const int inFlight = requestsInFlight();
    int64_t issued = 0;
    int64_t delivered = 0;
    while (delivered < total && !run->stopping) {
        // Keeps at most inFlight requests out ahead of the next frame to deliver: with 4, frames 0
        // to 3 are sent, and frame 4 only once frame 0 has been passed on.
        while (issued < total && issued - delivered < inFlight && !run->stopping) {
            const MediaTime time = range.start + MediaTime{step.value * issued, step.timescale};
            const int64_t index = issued++;
            // The completion holds the Run weakly, so an answer that arrives after the Run is
            // destroyed is dropped.
            std::weak_ptr<Run> weakRun = run;
            QString sourceError;
            auto request = makeRequest(
                time,
                [weakRun, index, time](const AsynchronousVideoCompositionRequest &r) {
                    auto state = weakRun.lock();
                    if (!state)
                        return;
                    std::lock_guard lock(state->mutex);
                    state->finished[index] = Frame{time, r.composedFrame(), r.outcome(), r.error()};
                    --state->inFlight;
                    state->changed.notify_all();
                },
                &sourceError);
            {
                std::lock_guard lock(run->mutex);
                // Counted before send, so a request that finishes during send decrements only
                // after this increment.
                ++run->inFlight;
            }
            send(std::move(request), sourceError);
        }
        Frame frame;
        {
            std::unique_lock lock(run->mutex);
            // Waits only for the next index in order; answers for later indices stay in finished
            // meanwhile.
            const bool answered = run->changed.wait_for(lock, m_compositorWait,
                [&] { return run->stopping || run->finished.count(delivered) > 0; });
            if (run->stopping)
                break;
            if (answered) {
                frame = std::move(run->finished[delivered]);
                run->finished.erase(delivered);
            } else {
                // A compositor that never answers fails the frame instead of holding the run.
                frame = Frame{range.start + MediaTime{step.value * delivered, step.timescale},
                    nullptr, Outcome::Failed, compositorSilence()};
                // One silent frame ends the whole run, so done reports false.
                run->stopping = true;
            }
        }
        ++delivered;
        // The frame counts as delivered before the sink sees it, so a sink answering false on the
        // last frame still ends with done(true).
        if (!sink(std::move(frame)))
            run->stopping = true;
    }
    // After a full run every request has answered, since each answer is filed and uncounted under
    // one lock.
    if (run->stopping)
        m_compositor->cancelAllPendingVideoCompositionRequests();
    // Requests still out hold frames of this run's readers' pools; let them come back first.
    std::unique_lock lock(run->mutex);
    // done is called even when requests are still out after the grace period.
    run->changed.wait_for(lock, kStopGrace, [&] { return run->inFlight == 0; });
    lock.unlock();
    if (done)
        done(delivered == total);
}

FrameDriver::Frame FrameDriver::frameAt(const MediaTime &time)
{
    struct Wait {
        std::mutex mutex;
        std::condition_variable changed;
        bool finished = false;
        Frame frame;
    };
    // Shared with the completion, which holds it weakly: once a timed-out frameAt has returned, a
    // late answer finds nothing and is dropped.
    auto wait = std::make_shared<Wait>();
    std::weak_ptr<Wait> weakWait = wait;
    QString sourceError;
    auto request = makeRequest(
        time,
        [weakWait, time](const AsynchronousVideoCompositionRequest &r) {
            if (auto w = weakWait.lock()) {
                std::lock_guard lock(w->mutex);
                w->frame = Frame{time, r.composedFrame(), r.outcome(), r.error()};
                w->finished = true;
                w->changed.notify_all();
            }
        },
        &sourceError);
    send(std::move(request), sourceError);
    std::unique_lock lock(wait->mutex);
    // Bounded by m_compositorWait like a run's frames; a timeout yields a failed frame with no
    // buffer but, unlike a run, stops nothing.
    if (!wait->changed.wait_for(lock, m_compositorWait, [&] { return wait->finished; }))
        return Frame{time, nullptr, Outcome::Failed, compositorSilence()};
    return wait->frame;
}

QString FrameDriver::compositorSilence() const
{
    // With the default wait of 120000 ms the message reads 120 s.
    return QStringLiteral("the compositor did not answer within %1 s")
        .arg(std::chrono::duration<double>(m_compositorWait).count());
}

} // namespace media
