#pragma once

#include <EGL/egl.h>

namespace gl {

// The process's one EGL display on Mesa's surfaceless platform, initialised on first use for
// OpenGL ES. Safe to call from any thread.
class EglDisplay {
public:
    // The display, or null (with a warning in reelhue.gl) when EGL cannot be set up on this
    // machine.
    static EglDisplay *instance();

    EGLDisplay display() const { return m_display; }
    // The configuration contexts are made with; EGL_NO_CONFIG_KHR when the display offers none.
    EGLConfig config() const { return m_config; }
    // True when a context can be made current without any surface.
    bool surfaceless() const { return m_surfaceless; }

private:
    EglDisplay() = default;
    bool initialise();

    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLConfig m_config = nullptr;
    bool m_surfaceless = false;
};

} // namespace gl
