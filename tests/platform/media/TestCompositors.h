#pragma once

#include "platform/core/DispatchQueue.h"
#include "platform/media/VideoCompositing.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

// Compositors the media tests plug into compositions.

// Copies the first track's frame into a new destination buffer on one of two queues, so
// requests finish on other threads and not always in the order they were sent.
class CopyCompositor : public media::VideoCompositing {
public:
    video::PixelBuffer::Attributes sourcePixelBufferAttributes() const override { return {}; }
    video::PixelBuffer::Attributes requiredPixelBufferAttributesForRenderContext() const override
    {
        return {};
    }
    void renderContextChanged(
        std::shared_ptr<media::VideoCompositionRenderContext> context) override;
    void startVideoCompositionRequest(
        std::shared_ptr<media::AsynchronousVideoCompositionRequest> request) override;

    static std::atomic<int> maximumInFlight;
    static std::atomic<int> contextChanges;

private:
    std::shared_ptr<media::VideoCompositionRenderContext> m_context;
    std::atomic<int> m_inFlight{0};
    std::atomic<int> m_sent{0};
    core::SerialQueue m_even{"test.copy.even"};
    core::SerialQueue m_odd{"test.copy.odd"};
};

// Keeps every request until cancelAllPendingVideoCompositionRequests() finishes them as
// cancelled.
class HoldingCompositor : public media::VideoCompositing {
public:
    video::PixelBuffer::Attributes sourcePixelBufferAttributes() const override { return {}; }
    video::PixelBuffer::Attributes requiredPixelBufferAttributesForRenderContext() const override
    {
        return {};
    }
    void renderContextChanged(std::shared_ptr<media::VideoCompositionRenderContext>) override { }
    void startVideoCompositionRequest(
        std::shared_ptr<media::AsynchronousVideoCompositionRequest> request) override;
    void cancelAllPendingVideoCompositionRequests() override;

    static std::atomic<int> held;

private:
    std::mutex m_mutex;
    std::deque<std::shared_ptr<media::AsynchronousVideoCompositionRequest>> m_requests;
};

// A compositor that takes the default buffers and reads its render context from each request.
class RequestOnlyCompositor : public media::VideoCompositing {
public:
    video::PixelBuffer::Attributes sourcePixelBufferAttributes() const override { return {}; }
    video::PixelBuffer::Attributes requiredPixelBufferAttributesForRenderContext() const override
    {
        return {};
    }
    void renderContextChanged(std::shared_ptr<media::VideoCompositionRenderContext>) override { }
};

// Answers every request with a black frame of planes; where the render context shows its frames
// the frame also carries a magenta picture, as a compositor rendering for a screen hands back.
class PictureCompositor : public RequestOnlyCompositor {
public:
    void startVideoCompositionRequest(
        std::shared_ptr<media::AsynchronousVideoCompositionRequest> request) override;
};

// Passes frames through like a plain compositor but fails the request at 1 s.
class FailingCompositor : public RequestOnlyCompositor {
public:
    void startVideoCompositionRequest(
        std::shared_ptr<media::AsynchronousVideoCompositionRequest> request) override;
};

// Passes the first track's frame through and keeps the composition time of the frame it
// finished last, whichever thread asked for it.
class RecordingCompositor : public RequestOnlyCompositor {
public:
    void startVideoCompositionRequest(
        std::shared_ptr<media::AsynchronousVideoCompositionRequest> request) override;

    static core::MediaTime lastComposed();
    static void forget();

private:
    static std::mutex s_mutex;
    static core::MediaTime s_last;
};
