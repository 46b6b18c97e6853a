/*
 * Holds the GL state shared by the compositor's renderers. The constructor takes the shared
 * context and, under the GL lock, makes the texture cache and the offscreen framebuffer.
 * planeTexture() turns a pixel-buffer plane into a texture through that cache, and the destructor
 * releases the cache and the framebuffer under the lock again. The render transform has its own
 * mutex, so one thread can set it while a render reads it. The two render calls here draw nothing
 * and report success.
 */
#include "engine/ORVBasicRenderer.h"

#include "engine/SharedGlContext.h"
#include "platform/core/ConsoleLog.h"

ORVBasicRenderer::ORVBasicRenderer()
    : m_currentContext(sharedGlContext())
{
    // When the lock cannot be had, the cache stays null and the framebuffer handle stays zero, so
    // every planeTexture() call then returns null.
    if (!lockSharedGlContext())
        return;
    setupOffscreenRenderContext();
    loadShaders();
    unlockSharedGlContext();
}

ORVBasicRenderer::~ORVBasicRenderer()
{
    // Unbinds before deleting so no binding still points at the framebuffer, and drops the cache
    // while the GL lock is held.
    if (!lockSharedGlContext())
        return;
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_BLEND);
    m_videoTextureCache.reset();
    if (m_offscreenBufferHandle)
        glDeleteFramebuffers(1, &m_offscreenBufferHandle);
    m_offscreenBufferHandle = 0;
    unlockSharedGlContext();
}

core::AffineTransform ORVBasicRenderer::renderTransform() const
{
    std::lock_guard lock(m_transformMutex);
    return m_renderTransform;
}

void ORVBasicRenderer::setRenderTransform(const core::AffineTransform &transform)
{
    std::lock_guard lock(m_transformMutex);
    m_renderTransform = transform;
}

void ORVBasicRenderer::setupOffscreenRenderContext()
{
    // Any cache from an earlier setup is dropped before a new one is made.
    m_videoTextureCache.reset();
    m_videoTextureCache = video::TextureCache::create();
    if (!m_videoTextureCache)
        core::consoleLog(QString::asprintf("Error at CVOpenGLESTextureCacheCreate %d", -1));
    glDisable(GL_DEPTH_TEST);
    glGenFramebuffers(1, &m_offscreenBufferHandle);
    glBindFramebuffer(GL_FRAMEBUFFER, m_offscreenBufferHandle);
}

std::unique_ptr<video::PlaneTexture> ORVBasicRenderer::lumaTextureForPixelBuffer(
    const std::shared_ptr<video::PixelBuffer> &pixelBuffer, bool forDrawing)
{
    return planeTexture(pixelBuffer, 0, forDrawing);
}

std::unique_ptr<video::PlaneTexture> ORVBasicRenderer::chromaTextureForPixelBuffer(
    const std::shared_ptr<video::PixelBuffer> &pixelBuffer, bool forDrawing)
{
    return planeTexture(pixelBuffer, 1, forDrawing);
}

std::unique_ptr<video::PlaneTexture> ORVBasicRenderer::planeTexture(
    const std::shared_ptr<video::PixelBuffer> &pixelBuffer, int plane, bool forDrawing)
{
    if (!m_videoTextureCache) {
        core::consoleLog(QStringLiteral("No video texture cache"));
        return nullptr;
    }
    // Flushed before each texture, so the names that textures of earlier frames released can be
    // reused.
    m_videoTextureCache->flush();
    auto texture = m_videoTextureCache->createTextureFromImage(pixelBuffer, plane, forDrawing);
    if (!texture)
        core::consoleLog(
            QString::asprintf(plane == 0 ? "Error at creating luma texture using "
                                           "CVOpenGLESTextureCacheCreateTextureFromImage %d"
                                         : "Error at creating chroma texture using "
                                           "CVOpenGLESTextureCacheCreateTextureFromImage %d",
                -1));
    return texture;
}

bool ORVBasicRenderer::renderPixelBuffer_usingForegroundSourceBuffer_tt(
    const std::shared_ptr<video::PixelBuffer> &, const std::shared_ptr<video::PixelBuffer> &, float,
    QString *)
{
    return true;
}

void ORVBasicRenderer::renderPixelBufferLater(
    const std::shared_ptr<video::PixelBuffer> &destination,
    const std::shared_ptr<video::PixelBuffer> &source, float time, FrameDone done)
{
    // The virtual call reaches a subclass's synchronous render. Its bool is not used, so `done`
    // learns of a failure only through `error`, and `done` runs before this returns.
    QString error;
    renderPixelBuffer_usingForegroundSourceBuffer_tt(destination, source, time, &error);
    done(error);
}

void ORVBasicRenderer::flushTextureCache()
{
    if (m_videoTextureCache)
        m_videoTextureCache->flush();
}
