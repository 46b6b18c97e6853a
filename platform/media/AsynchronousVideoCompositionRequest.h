#pragma once

#include "platform/core/MediaTime.h"
#include "platform/media/VideoCompositionInstruction.h"
#include "platform/media/VideoCompositionRenderContext.h"
#include "platform/video/PixelBuffer.h"

#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>

namespace media {

// One frame a compositor is asked to make: the time, the instruction in force, the source
// frames of the instruction's tracks and the render context. The compositor finishes it
// exactly once, from any thread, with a frame, an error or as cancelled; a second finish is
// ignored (and logged).
class AsynchronousVideoCompositionRequest {
public:
    enum class Outcome { Pending, Composed, Failed, Cancelled };
    using Completion = std::function<void(const AsynchronousVideoCompositionRequest &)>;

    AsynchronousVideoCompositionRequest(core::MediaTime time,
        std::shared_ptr<const VideoCompositionInstruction> instruction,
        std::shared_ptr<VideoCompositionRenderContext> context,
        std::map<int32_t, std::shared_ptr<video::PixelBuffer>> sources, Completion completion);

    core::MediaTime compositionTime() const { return m_time; }
    const std::shared_ptr<const VideoCompositionInstruction> &videoCompositionInstruction() const
    {
        return m_instruction;
    }
    const std::shared_ptr<VideoCompositionRenderContext> &renderContext() const
    {
        return m_context;
    }
    std::vector<int32_t> sourceTrackIDs() const;
    // The track's picture at this time; null when the track shows nothing here.
    std::shared_ptr<video::PixelBuffer> sourceFrameByTrackID(int32_t trackID) const;

    // A null frame counts as a failure.
    void finishWithComposedVideoFrame(std::shared_ptr<video::PixelBuffer> frame);
    void finishWithError(const QString &error);
    void finishCancelledRequest();

    Outcome outcome() const { return m_outcome.load(); }
    std::shared_ptr<video::PixelBuffer> composedFrame() const { return m_frame; }
    QString error() const { return m_error; }

private:
    bool claim();
    void complete(Outcome outcome);

    core::MediaTime m_time;
    std::shared_ptr<const VideoCompositionInstruction> m_instruction;
    std::shared_ptr<VideoCompositionRenderContext> m_context;
    std::map<int32_t, std::shared_ptr<video::PixelBuffer>> m_sources;
    Completion m_completion;
    std::atomic<bool> m_claimed{false};
    std::atomic<Outcome> m_outcome{Outcome::Pending};
    std::shared_ptr<video::PixelBuffer> m_frame;
    QString m_error;
};

} // namespace media
