#pragma once

#include "platform/media/Asset.h"
#include "platform/media/AsynchronousVideoCompositionRequest.h"
#include "platform/media/MutableVideoComposition.h"
#include "platform/media/VideoCompositing.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace media {

class VideoTrackReader;

// Turns an asset and its video composition into composed frames: for each time on the
// composition's frame grid it decodes the source frames of the instruction's tracks, makes a
// request and hands it to the composition's compositor (several in flight), and passes the
// results on in time order. Exporters run it over a range; a player can run it from any time
// (start() after stop() is a seek) and ask for single frames with frameAt() while stopped.
// Call start(), stop() and frameAt() from one controlling thread.
class FrameDriver {
public:
    struct Frame {
        core::MediaTime time;
        // The composed picture; null when the request failed or was cancelled.
        std::shared_ptr<video::PixelBuffer> buffer;
        AsynchronousVideoCompositionRequest::Outcome outcome
            = AsynchronousVideoCompositionRequest::Outcome::Pending;
        QString error;
    };
    // Receives each frame on the driver's thread; answering false ends the run. Blocking here
    // holds the driver back, which is how a slow consumer paces it.
    using Sink = std::function<bool(Frame)>;
    // Called once at the end of a run on the driver's thread: true when every frame of the
    // range was passed on.
    using Done = std::function<void(bool completed)>;

    // Requests a run keeps out at once; large pictures, whose frames cost the most memory, get
    // fewer, so that the memory serves the encoder's threads instead.
    static constexpr int kRequestsInFlight = 4;
    static constexpr int kLargePictureRequestsInFlight = 2;
    // How long a frame may take in the compositor before it counts as failed: longer than the
    // frame cache gives the colour filters, so their own failure is the one reported.
    static constexpr std::chrono::milliseconds kCompositorWait{120000};

    // Without a composition the asset's first video track is passed through at its own size
    // and frame rate. The compositor is made and told its render context here; with
    // `showsFrames` the context says the frames go to a screen, so they may come back as
    // pictures rather than planes (PixelBuffer::picture), made no larger than `shownArea` shows
    // them.
    FrameDriver(std::shared_ptr<const Asset> asset,
        std::shared_ptr<const MutableVideoComposition> composition, bool showsFrames = false,
        std::shared_ptr<const ShownArea> shownArea = {});
    ~FrameDriver();
    FrameDriver(const FrameDriver &) = delete;
    FrameDriver &operator=(const FrameDriver &) = delete;

    const std::shared_ptr<const MutableVideoComposition> &videoComposition() const
    {
        return m_composition;
    }
    core::Size renderSize() const;
    // The times a run of `range` makes frames for: start, start + frame duration, ... < end.
    int64_t frameCount(const core::TimeRange &range) const;

    // Runs `range` on the driver's thread; an earlier run is stopped first.
    void start(const core::TimeRange &range, Sink sink, Done done = {});
    // Cancels the compositor's pending requests and waits for the run to end.
    void stop();
    // One composed frame at `time`, made on the calling thread; only while no run is going.
    Frame frameAt(const core::MediaTime &time);

    // Tests shorten the wait to see what a compositor that never answers does.
    void setCompositorWaitForTesting(std::chrono::milliseconds wait) { m_compositorWait = wait; }

    // The frame duration of a video track's frame rate; 1/30 s when the rate is unknown.
    static core::MediaTime frameDurationOf(const AssetTrack &track);
    // A composition showing the asset's first video track as it is: its natural size, its
    // frame rate (30 when unknown) and one instruction over the whole asset.
    static std::shared_ptr<MutableVideoComposition> videoCompositionWithPropertiesOfAsset(
        const Asset &asset);

private:
    struct Run;
    int requestsInFlight() const;
    // The request for `time` with the source frames read; `sourceError` gets why a source
    // frame could not be read.
    std::shared_ptr<AsynchronousVideoCompositionRequest> makeRequest(const core::MediaTime &time,
        AsynchronousVideoCompositionRequest::Completion completion, QString *sourceError);
    // Hands the request to the compositor, or fails it at once for `sourceError`.
    void send(
        std::shared_ptr<AsynchronousVideoCompositionRequest> request, const QString &sourceError);
    void runLoop(const std::shared_ptr<Run> &run, core::TimeRange range, Sink sink, Done done);
    QString compositorSilence() const;

    std::shared_ptr<const Asset> m_asset;
    std::shared_ptr<const MutableVideoComposition> m_composition;
    std::shared_ptr<VideoCompositing> m_compositor;
    std::shared_ptr<VideoCompositionRenderContext> m_context;
    std::map<int32_t, std::unique_ptr<VideoTrackReader>> m_readers;
    std::shared_ptr<Run> m_run;
    std::thread m_thread;
    std::chrono::milliseconds m_compositorWait{kCompositorWait};
};

} // namespace media
