#include "engine/SharedGlContext.h"

#include "platform/core/TimedMutex.h"
#include "platform/gpu/ProcessingContext.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace {

core::TimedMutex &glMutex()
{
    // Never destroyed: a worker thread can still hand the context back while the process runs
    // its exit-time destructors, and a destroyed mutex would be unlocked under it.
    static auto *mutex = new core::TimedMutex;
    return *mutex;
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

// Makes the shared context current for the thread that has just taken the GL mutex; null, with
// the mutex given back, when there is none.
std::shared_ptr<gl::GlContext> makeCurrentLocked()
{
    glMutexOwner() = std::this_thread::get_id();
    std::shared_ptr<gl::GlContext> context = sharedGlContext();
    if (!context || !context->makeCurrent()) {
        unlockGlMutex();
        return nullptr;
    }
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
    glMutex().lock();
    return makeCurrentLocked();
}

std::shared_ptr<gl::GlContext> lockSharedGlContextFor(std::chrono::milliseconds wait)
{
    if (!glMutex().try_lock_for(wait))
        return nullptr;
    return makeCurrentLocked();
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
