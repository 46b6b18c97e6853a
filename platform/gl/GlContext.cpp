/*
 * Creates EGL contexts on the shared display and tracks which thread each one is current on, under
 * one process-wide mutex. makeCurrent() waits on a condition variable until the context is unowned
 * or already owned by the caller. It then switches EGL to the context and clears the owner of the
 * caller's previous context. clearCurrent() drops whatever the caller has current. Each thread
 * remembers its current context through a thread-local weak pointer.
 */
#include "platform/gl/GlContext.h"

#include "platform/gl/EglDisplay.h"
#include "platform/gl/GlLog.h"

#include <condition_variable>
#include <mutex>

namespace gl {

namespace {

// Which thread holds which context is kept under one lock for all contexts, so a switch from
// one context to another updates both owners at once. Neither is ever destroyed: a thread that
// outlives the process's exit-time destructors may still switch contexts.
std::mutex &ownershipMutex()
{
    static auto *mutex = new std::mutex;
    return *mutex;
}

std::condition_variable &ownershipReleased()
{
    static auto *released = new std::condition_variable;
    return *released;
}

// Weak, so being current on a thread does not keep a context alive; lock() yields null once the
// last owner has let it go.
thread_local std::weak_ptr<GlContext> t_current;

} // namespace

std::shared_ptr<GlContext> GlContext::create(const std::shared_ptr<GlContext> &shareWith)
{
    EglDisplay *display = EglDisplay::instance();
    if (!display)
        return {};
    // Built with new because the constructor is private. When a later step fails and null is
    // returned, this shared_ptr's destructor runs ~GlContext, which releases the EGL objects
    // already made.
    std::shared_ptr<GlContext> context(new GlContext);
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context->m_context = eglCreateContext(display->display(), display->config(),
        shareWith ? shareWith->m_context : EGL_NO_CONTEXT, attributes);
    if (context->m_context == EGL_NO_CONTEXT) {
        qCWarning(lcGl).noquote() << QStringLiteral("EGL: cannot create a context (error 0x%1)")
                                         .arg(eglGetError(), 0, 16);
        return {};
    }
    // Where the display lacks surfaceless support, a context needs a draw surface to become
    // current, so each context gets its own 1 x 1 pbuffer.
    if (!display->surfaceless()) {
        const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        context->m_surface = eglCreatePbufferSurface(display->display(), display->config(), size);
        if (context->m_surface == EGL_NO_SURFACE) {
            qCWarning(lcGl).noquote() << QStringLiteral("EGL: cannot create a pbuffer (error 0x%1)")
                                             .arg(eglGetError(), 0, 16);
            return {};
        }
    }
    return context;
}

GlContext::~GlContext()
{
    // instance() keeps returning what it returned at creation, so for any context that was created
    // this is non-null.
    EglDisplay *display = EglDisplay::instance();
    if (!display)
        return;
    // A context still current somewhere is destroyed by EGL once it is released.
    if (m_context != EGL_NO_CONTEXT)
        eglDestroyContext(display->display(), m_context);
    if (m_surface != EGL_NO_SURFACE)
        eglDestroySurface(display->display(), m_surface);
}

bool GlContext::makeCurrent(std::chrono::milliseconds timeout)
{
    EglDisplay *display = EglDisplay::instance();
    if (!display || m_context == EGL_NO_CONTEXT)
        return false;
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock lock(ownershipMutex());
    // The predicate is checked under the lock before any wait. A context that is free, or already
    // current on this thread, goes through at once, and a zero timeout only checks.
    const bool free = ownershipReleased().wait_for(
        lock, timeout, [&] { return m_owner == std::thread::id() || m_owner == self; });
    if (!free) {
        qCWarning(lcGl).noquote() << QStringLiteral("EGL: context stays current on another thread");
        return false;
    }
    // Already current here, so EGL is not called again.
    if (m_owner == self)
        return true;
    // Called while holding the ownership lock, so no other thread can claim this context between
    // the check above and the switch.
    if (!eglMakeCurrent(display->display(), m_surface, m_surface, m_context)) {
        qCWarning(lcGl).noquote() << QStringLiteral(
            "EGL: cannot make a context current (error 0x%1)")
                                         .arg(eglGetError(), 0, 16);
        return false;
    }
    // The context this thread had before is released by the switch.
    if (std::shared_ptr<GlContext> previous = t_current.lock(); previous && previous.get() != this)
        previous->m_owner = std::thread::id();
    m_owner = self;
    t_current = weak_from_this();
    lock.unlock();
    // notify_all, because waiters may be waiting for different contexts; each one rechecks its own
    // predicate.
    ownershipReleased().notify_all();
    return true;
}

void GlContext::clearCurrent()
{
    EglDisplay *display = EglDisplay::instance();
    if (!display)
        return;
    {
        std::lock_guard lock(ownershipMutex());
        // Done under the lock so the EGL release and the ownership record change together for any
        // waiting thread.
        eglMakeCurrent(display->display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (std::shared_ptr<GlContext> previous = t_current.lock())
            previous->m_owner = std::thread::id();
        t_current.reset();
    }
    ownershipReleased().notify_all();
}

std::shared_ptr<GlContext> GlContext::current()
{
    return t_current.lock();
}

bool GlContext::isCurrent() const
{
    std::lock_guard lock(ownershipMutex());
    // Locked because m_owner is written by other threads in makeCurrent() and clearCurrent().
    return m_owner == std::this_thread::get_id();
}

} // namespace gl
