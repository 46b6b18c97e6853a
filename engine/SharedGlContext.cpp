#include "engine/SharedGlContext.h"

#include "platform/gpu/ProcessingContext.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace {

std::mutex &glMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The thread holding the GL mutex, so an unlock from a thread that does not hold it (after a
// failed lock) is harmless instead of undefined.
std::atomic<std::thread::id> &glMutexOwner()
{
    static std::atomic<std::thread::id> owner;
    return owner;
}

std::mutex &contextSlotMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<gl::GlContext> &contextSlot()
{
    static std::shared_ptr<gl::GlContext> context;
    return context;
}

} // namespace

void createSharedGlContext()
{
    auto context = gl::GlContext::create(gpu::ProcessingContext::shared().glContext());
    std::lock_guard lock(contextSlotMutex());
    contextSlot() = std::move(context);
}

std::shared_ptr<gl::GlContext> sharedGlContext()
{
    std::lock_guard lock(contextSlotMutex());
    return contextSlot();
}

void useSharedGlContext()
{
    if (std::shared_ptr<gl::GlContext> context = sharedGlContext())
        context->makeCurrent();
}

std::shared_ptr<gl::GlContext> lockSharedGlContext()
{
    lockGlMutex();
    std::shared_ptr<gl::GlContext> context = sharedGlContext();
    if (!context || !context->makeCurrent()) {
        unlockGlMutex();
        return nullptr;
    }
    return context;
}

void unlockSharedGlContext()
{
    gl::GlContext::clearCurrent();
    unlockGlMutex();
}

void lockGlMutex()
{
    glMutex().lock();
    glMutexOwner() = std::this_thread::get_id();
}

void unlockGlMutex()
{
    if (glMutexOwner() != std::this_thread::get_id())
        return;
    glMutexOwner() = std::thread::id();
    glMutex().unlock();
}
