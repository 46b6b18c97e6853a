/*
 * Opens and initialises the process's single EGL display for OpenGL ES, trying Mesa's surfaceless
 * platform first and then the default display. instance() runs initialise() once. initialise()
 * records whether contexts can be current without a surface, and picks an RGBA8888 ES2 config that
 * supports pbuffers. Where the display offers no such config, it falls back to no config at all,
 * but only when contexts can also be current without a surface. A failed setup leaves instance()
 * returning null for the rest of the process.
 */
#include "platform/gl/EglDisplay.h"

#include "platform/gl/GlLog.h"

#include <EGL/eglext.h>

#include <cstring>

namespace gl {

namespace {

// Searches EGL's space-separated list for a whole word, because a plain substring match would also
// accept a longer name that begins with `name`. For "EGL_KHR_surfaceless_context" in
// "EGL_KHR_surfaceless_context_x EGL_KHR_surfaceless_context", the first hit fails endsWord and
// the search resumes one character past it.
bool hasExtension(const char *extensions, const char *name)
{
    if (!extensions)
        return false;
    const size_t length = std::strlen(name);
    for (const char *at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name)) {
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

EGLDisplay openDisplay()
{
    // With EGL_NO_DISPLAY this asks for client extensions. It is null where those are not
    // supported, and hasExtension treats that as absent.
    const char *clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        // eglGetPlatformDisplayEXT is an extension entry point, so it is looked up at run time and
        // may be null.
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display
                = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY)
                return display;
        }
    }
    // Other EGL implementations: whatever the default display is.
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

} // namespace

EglDisplay *EglDisplay::instance()
{
    // Never destroyed: contexts may still be in use by queue threads while statics are torn down.
    static EglDisplay *display = [] {
        // The lambda runs once under the static's initialisation, so concurrent first calls share
        // one result, including a null one.
        auto *made = new EglDisplay;
        if (made->initialise())
            return made;
        delete made;
        return static_cast<EglDisplay *>(nullptr);
    }();
    return display;
}

bool EglDisplay::initialise()
{
    m_display = openDisplay();
    EGLint major = 0;
    EGLint minor = 0;
    if (m_display == EGL_NO_DISPLAY || !eglInitialize(m_display, &major, &minor)) {
        qCWarning(lcGl).noquote()
            << QStringLiteral("EGL: no display (error 0x%1)").arg(eglGetError(), 0, 16);
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        qCWarning(lcGl).noquote() << QStringLiteral("EGL: OpenGL ES is not available");
        return false;
    }
    const char *extensions = eglQueryString(m_display, EGL_EXTENSIONS);
    // Without this extension each context needs a surface to be made current, which
    // GlContext::create supplies as a 1 x 1 pbuffer.
    m_surfaceless = hasExtension(extensions, "EGL_KHR_surfaceless_context");

    const EGLint attributes[]
        = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE,
            8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLint count = 0;
    // Only the first matching config is kept. A count of 0 means nothing matched even though the
    // call succeeded.
    if (eglChooseConfig(m_display, attributes, &m_config, 1, &count) && count > 0)
        return true;
    // A context made without a config can only be made current with no surface, so both extensions
    // are required.
    if (hasExtension(extensions, "EGL_KHR_no_config_context") && m_surfaceless) {
        m_config = EGL_NO_CONFIG_KHR;
        return true;
    }
    qCWarning(lcGl).noquote() << QStringLiteral("EGL: no configuration for OpenGL ES 2");
    return false;
}

} // namespace gl
