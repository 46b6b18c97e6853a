#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/gl/GlContext.h"
#include "platform/video/PixelBuffer.h"
#include "platform/video/TextureCache.h"

#include <GLES2/gl2.h>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

// The base of the compositor's frame renderers: the shared GL context, a texture cache that
// makes textures of pixel-buffer planes, the framebuffer that draws into destination planes
// and the render transform that places the source picture. Renders nothing itself.
class ORVBasicRenderer {
public:
    // Takes the shared context and sets up the cache and the framebuffer under the GL lock.
    ORVBasicRenderer();
    virtual ~ORVBasicRenderer();
    ORVBasicRenderer(const ORVBasicRenderer &) = delete;
    ORVBasicRenderer &operator=(const ORVBasicRenderer &) = delete;

    // Maps the quad corners (-1 to 1) to the destination's normalised device coordinates; read
    // and written as one whole from any thread. All zero until first set.
    core::AffineTransform renderTransform() const;
    void setRenderTransform(const core::AffineTransform &transform);

    // True while the frames go to a screen: a renderer then hands each destination back as
    // its picture (PixelBuffer::picture) rather than writing its planes. Any thread.
    bool showsFrames() const { return m_showsFrames.load(); }
    void setShowsFrames(bool shows) { m_showsFrames = shows; }
    // The size such a picture is made at (the screen shows it no larger); empty: the
    // destination's size. Any thread.
    QSize shownSize() const { return m_shownSize.load(); }
    void setShownSize(QSize size) { m_shownSize = size; }

    std::shared_ptr<gl::GlContext> currentContext() const { return m_currentContext; }
    GLuint offscreenBufferHandle() const { return m_offscreenBufferHandle; }

    // Textures of plane 0 (luma, one red channel) and plane 1 (chroma, red and green) of a
    // pixel buffer, or null (with a console line). A texture made for drawing puts what was
    // drawn into it back into the buffer when it is released. The GL lock must be held.
    std::unique_ptr<video::PlaneTexture> lumaTextureForPixelBuffer(
        const std::shared_ptr<video::PixelBuffer> &pixelBuffer, bool forDrawing = false);
    std::unique_ptr<video::PlaneTexture> chromaTextureForPixelBuffer(
        const std::shared_ptr<video::PixelBuffer> &pixelBuffer, bool forDrawing = false);

    // Renders one frame into `destination` from `source` (null: no source picture at this
    // time). False, with `error` set, when the frame could not be drawn whole (no GL context,
    // a texture or target that cannot be made, filters that did not finish): `destination`
    // then holds nothing to show.
    virtual bool renderPixelBuffer_usingForegroundSourceBuffer_tt(
        const std::shared_ptr<video::PixelBuffer> &destination,
        const std::shared_ptr<video::PixelBuffer> &source, float time, QString *error = nullptr);

    // Told once the frame of a renderPixelBufferLater() call is in its destination (an empty
    // error) or why it is not; never under the GL lock.
    using FrameDone = std::function<void(const QString &error)>;
    // Renders as the call above does, but may leave the frame's read-back in flight and
    // return, so the next frame starts while the GPU finishes this one. `done` is called for
    // every frame, in the order they came, at the latest by finishFramesInFlight(). This one
    // renders at once.
    virtual void renderPixelBufferLater(const std::shared_ptr<video::PixelBuffer> &destination,
        const std::shared_ptr<video::PixelBuffer> &source, float time, FrameDone done);
    // Finishes every frame left in flight.
    virtual void finishFramesInFlight() { }

protected:
    void setupOffscreenRenderContext();
    bool loadShaders() { return true; }
    // Lets the cache reuse the names of the textures released since the last flush.
    void flushTextureCache();

private:
    std::unique_ptr<video::PlaneTexture> planeTexture(
        const std::shared_ptr<video::PixelBuffer> &pixelBuffer, int plane, bool forDrawing);

    mutable std::mutex m_transformMutex;
    core::AffineTransform m_renderTransform{0, 0, 0, 0, 0, 0};
    std::atomic<bool> m_showsFrames{false};
    std::atomic<QSize> m_shownSize{QSize()};
    std::shared_ptr<video::TextureCache> m_videoTextureCache;
    std::shared_ptr<gl::GlContext> m_currentContext;
    GLuint m_offscreenBufferHandle = 0;
};
