#pragma once

#include <EGL/egl.h>

#include <chrono>
#include <memory>
#include <thread>

namespace gl {

// An OpenGL ES 2 context on the process's EGL display. Contexts made with a share partner
// share textures, buffers and programs with it (framebuffers stay per context).
//
// EGL lets a context be current on one thread at a time. makeCurrent() therefore waits while
// the context is current on another thread, until that thread clears it or switches to another
// context; a thread that wants to hand its context to another thread clears it first.
// Every member may be called from any thread.
class GlContext : public std::enable_shared_from_this<GlContext> {
public:
    // A new context sharing with `shareWith` (none when null), or null with a warning in
    // reelhue.gl.
    static std::shared_ptr<GlContext> create(const std::shared_ptr<GlContext> &shareWith = {});
    ~GlContext();
    GlContext(const GlContext &) = delete;
    GlContext &operator=(const GlContext &) = delete;

    // Makes the context current on the calling thread. Waits at most `timeout` while another
    // thread has it current; false (with a warning in reelhue.gl) when it stays taken or EGL
    // refuses.
    bool makeCurrent(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Leaves the calling thread without a current context.
    static void clearCurrent();
    // The context current on the calling thread, or null.
    static std::shared_ptr<GlContext> current();
    bool isCurrent() const;

private:
    GlContext() = default;

    EGLContext m_context = EGL_NO_CONTEXT;
    EGLSurface m_surface = EGL_NO_SURFACE; // a 1 x 1 pbuffer only where surfaceless is missing
    std::thread::id m_owner; // guarded by the ownership mutex
};

} // namespace gl
