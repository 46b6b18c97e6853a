#pragma once

#include "CompositorFixture.h"
#include "engine/ORVRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <mutex>

// Requests sent to the fixture's compositor and what came of them, and the frames they carry.

namespace compositortest {

using Outcome = media::AsynchronousVideoCompositionRequest::Outcome;

struct Result {
    Outcome outcome = Outcome::Pending;
    std::shared_ptr<video::PixelBuffer> frame;
    QString error;
};

inline std::shared_ptr<media::VideoCompositionRenderContext> contextOfSize(
    int width, int height, int maximumBuffers = 0)
{
    return std::make_shared<media::VideoCompositionRenderContext>(
        core::Size{double(width), double(height)}, nullptr,
        video::PixelBufferPool::create(width, height, maximumBuffers));
}

inline std::shared_ptr<video::PixelBuffer> solidSource(
    int width, int height, uint8_t y, uint8_t cb, uint8_t cr)
{
    auto buffer = video::PixelBuffer::create(width, height);
    buffer->fill(y, cb, cr);
    return buffer;
}

// The Y, Cb and Cr samples at picture position (x, y).
inline std::array<int, 3> sampleAt(const video::PixelBuffer &buffer, int x, int y)
{
    const uint8_t *luma = buffer.baseAddressOfPlane(0) + y * buffer.bytesPerRowOfPlane(0) + x;
    const uint8_t *chroma
        = buffer.baseAddressOfPlane(1) + y / 2 * buffer.bytesPerRowOfPlane(1) + x / 2 * 2;
    return {luma[0], chroma[0], chroma[1]};
}

class CompositorRequests : public CompositorFixture {
protected:
    // Sends a request for `source` (none when null); `hold` runs in the completion, on the
    // rendering queue, before the result is handed back.
    std::future<Result> send(const std::shared_ptr<media::VideoCompositionRenderContext> &context,
        std::shared_ptr<video::PixelBuffer> source, std::function<void()> hold = {})
    {
        auto promise = std::make_shared<std::promise<Result>>();
        std::map<int32_t, std::shared_ptr<video::PixelBuffer>> sources;
        if (source)
            sources[kTrack] = std::move(source);
        auto request = std::make_shared<media::AsynchronousVideoCompositionRequest>(
            core::MediaTime{0, 30}, instruction, context, std::move(sources),
            [promise, hold](const media::AsynchronousVideoCompositionRequest &r) {
                if (hold)
                    hold();
                promise->set_value({r.outcome(), r.composedFrame(), r.error()});
            });
        compositor->startVideoCompositionRequest(request);
        return promise->get_future();
    }
    Result renderOne(const std::shared_ptr<media::VideoCompositionRenderContext> &context,
        std::shared_ptr<video::PixelBuffer> source)
    {
        return send(context, std::move(source)).get();
    }
    // Whether the renderer can keep frames in flight here (read-backs need GL ES 3).
    static bool keepsFramesInFlight()
    {
        if (!lockSharedGlContext())
            return false;
        const bool supported = FramesInFlight::supported();
        unlockSharedGlContext();
        return supported;
    }
    const ORVRenderer &renderer() const
    {
        return static_cast<const ORVRenderer &>(*compositor->oglRenderer());
    }
    // Holds the rendering queue in the completion of a first request (for `source`, none when
    // null) until releaseQueue(), so the requests sent meanwhile queue up behind it, as an
    // export's do.
    void holdQueue(const std::shared_ptr<media::VideoCompositionRenderContext> &context,
        std::shared_ptr<video::PixelBuffer> source)
    {
        m_holding = m_released = false;
        m_first = send(context, std::move(source), [this] {
            std::unique_lock lock(m_holdMutex);
            m_holding = true;
            m_holdChanged.notify_all();
            m_holdChanged.wait(lock, [this] { return m_released; });
        });
        std::unique_lock lock(m_holdMutex);
        m_holdChanged.wait(lock, [this] { return m_holding; });
    }
    void releaseQueue()
    {
        {
            std::lock_guard lock(m_holdMutex);
            m_released = true;
        }
        m_holdChanged.notify_all();
        ASSERT_EQ(m_first.get().outcome, Outcome::Composed);
    }

private:
    std::mutex m_holdMutex;
    std::condition_variable m_holdChanged;
    bool m_holding = false;
    bool m_released = false;
    std::future<Result> m_first;
};

} // namespace compositortest
