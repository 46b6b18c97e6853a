#pragma once

#include "platform/gpu/Filter.h"
#include "platform/gpu/Framebuffer.h"

#include <GLES2/gl2.h>

#include <condition_variable>
#include <mutex>

namespace testsupport {

// Passes frames on unchanged, except the first one: that one waits until the gate opens and
// then comes out green, so a result that belongs to it can be told from any other.
class GatedFilter final : public gpu::Filter {
public:
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // Waits until the first frame is held at the gate.
    void waitUntilHolding()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_holding; });
    }
    void newFrameReady(const std::shared_ptr<gpu::Framebuffer> &frame, double time, int) override
    {
        if (m_frames++ > 0) {
            setFramebuffer(frame);
            notifyTargets(time);
            return;
        }
        {
            std::unique_lock lock(m_mutex);
            m_holding = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_open; });
        }
        auto green = gpu::Framebuffer::create(frame->size());
        green->bind();
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        setFramebuffer(green);
        notifyTargets(time);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    bool m_holding = false;
    int m_frames = 0;
};

} // namespace testsupport
