/*
 * Keeps an output's targets and its last frame behind one mutex, and sends that frame to each
 * target. The mutex is never held during calls into other code.
 */
#include "platform/gpu/Output.h"

#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/ProcessingContext.h"

namespace gpu {

void Output::addTarget(std::shared_ptr<Input> target, int textureLocation)
{
    // A null target is dropped, so notifyTargets never meets a null input.
    if (!target)
        return;
    std::lock_guard lock(m_mutex);
    m_targets.push_back({std::move(target), textureLocation});
}

void Output::removeAllTargets()
{
    std::lock_guard lock(m_mutex);
    m_targets.clear();
}

std::vector<Target> Output::targets() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy, so callers iterate without holding the lock.
    return m_targets;
}

std::shared_ptr<Framebuffer> Output::framebuffer() const
{
    std::lock_guard lock(m_mutex);
    return m_framebuffer;
}

QImage Output::imageFromCurrentFramebuffer() const
{
    std::shared_ptr<Framebuffer> frame = framebuffer();
    if (!frame)
        return {};
    QImage image;
    // Blocks the calling thread until the read finishes on the processing thread.
    ProcessingContext::shared().runSync([&] { image = frame->read(); });
    return image;
}

void Output::setFramebuffer(std::shared_ptr<Framebuffer> frame)
{
    std::lock_guard lock(m_mutex);
    m_framebuffer = std::move(frame);
}

void Output::notifyTargets(double time)
{
    // Taking copies of the frame and the targets first lets a target change this output's
    // connections from inside newFrameReady without deadlocking.
    const std::shared_ptr<Framebuffer> frame = framebuffer();
    if (!frame)
        return;
    for (const Target &target : targets())
        target.input->newFrameReady(frame, time, target.location);
}

} // namespace gpu
