#include "engine/ORVRenderer.h"

#include "engine/GlDraw.h"
#include "engine/Nv12ToRgba.h"
#include "engine/OverCache.h"
#include "engine/PixelTurn.h"
#include "engine/SharedGlContext.h"
#include "platform/core/ConsoleLog.h"

#include <algorithm>
#include <cmath>

namespace {

// Attaches a plane texture to the bound framebuffer; false (with the console line) when the
// framebuffer cannot be drawn into.
bool attachPlane(const std::unique_ptr<video::PlaneTexture> &texture)
{
    glFramebufferTexture2D(
        GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture ? texture->name() : 0, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE)
        return true;
    core::consoleLog(QString::asprintf("Failed to make complete framebuffer object %x", status));
    return false;
}

} // namespace

ORVRenderer::ORVRenderer(std::shared_ptr<OverCache> cache)
    : m_cache(std::move(cache))
{
    if (!lockSharedGlContext())
        return;
    s_copy = createLumaProgram();
    s_uvcopy = createChromaProgram();
    m_packed = std::make_unique<PackedNv12Output>();
    if (FramesInFlight::supported()) {
        m_inFlight = std::make_unique<FramesInFlight>();
        m_chain = std::make_unique<FrameInChain>(*m_packed, *m_inFlight);
    }
    unlockSharedGlContext();
}

ORVRenderer::~ORVRenderer()
{
    if (!lockSharedGlContext())
        return;
    FramesInFlight::Finished finished;
    finishAll(finished);
    m_chain.reset();
    m_inFlight.reset();
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_BLEND);
    deleteLumaProgram(s_copy);
    deleteChromaProgram(s_uvcopy);
    deleteYuvToRgbProgram(s_yuv2rgb);
    m_packed.reset();
    s_copy = s_uvcopy = nullptr;
    s_yuv2rgb = nullptr;
    unlockSharedGlContext();
    finished.run();
}

bool ORVRenderer::renderPixelBuffer_usingForegroundSourceBuffer_tt(
    const std::shared_ptr<video::PixelBuffer> &destination,
    const std::shared_ptr<video::PixelBuffer> &source, float time, QString *error)
{
    QString failed;
    renderPixelBufferLater(
        destination, source, time, [&failed](const QString &why) { failed = why; });
    finishFramesInFlight();
    if (error)
        *error = failed;
    return failed.isEmpty();
}

void ORVRenderer::renderPixelBufferLater(const std::shared_ptr<video::PixelBuffer> &destination,
    const std::shared_ptr<video::PixelBuffer> &source, float time, FrameDone done)
{
    if (!lockSharedGlContext()) {
        done(QStringLiteral("no GL context to render with"));
        return;
    }
    FramesInFlight::Finished finished;
    QString failed;
    if (source && chains(*destination)) {
        failed = renderChained(destination, source, done, finished);
    } else {
        // The frame in the chain goes out first: this one needs the chain, and requests finish
        // in the order they came.
        if (m_chain)
            m_chain->receive(finished);
        failed = source ? renderSource(destination, source, time) : renderBlack(destination);
    }
    if (done) {
        // Drawn at once, or failed: the frames in flight go out before it.
        finishAll(finished);
        flushTextureCache();
        finished.add(std::move(done), failed);
    } else {
        // The read-back queued a frame earlier is done by now, bar its conversion into the
        // destination's planes: that runs while this frame's chain does.
        m_inFlight->finish(1, finished);
    }
    unlockSharedGlContext();
    finished.run();
}

void ORVRenderer::finishFramesInFlight()
{
    if (!m_inFlight || !lockSharedGlContext())
        return;
    FramesInFlight::Finished finished;
    finishAll(finished);
    unlockSharedGlContext();
    finished.run();
}

void ORVRenderer::finishAll(FramesInFlight::Finished &finished)
{
    if (m_chain)
        m_chain->receive(finished);
    if (m_inFlight)
        m_inFlight->finish(0, finished);
}

std::shared_ptr<OverCache> ORVRenderer::cache() const
{
    return m_cache ? m_cache : OverCache::sharedCache();
}

bool ORVRenderer::chains(const video::PixelBuffer &destination) const
{
    // A frame for a screen is read back as a picture at once, and planes that are not packed
    // are written through textures of their own.
    return m_chain && !showsFrames() && m_packed->fits(destination);
}

QString ORVRenderer::renderChained(const std::shared_ptr<video::PixelBuffer> &destination,
    const std::shared_ptr<video::PixelBuffer> &source, FrameDone &done,
    FramesInFlight::Finished &finished)
{
    const int w = destination->width(), h = destination->height();
    QString failed;
    FrameBufferObject *frame = nullptr;
    // Read once: the transform may be set from another thread meanwhile.
    const core::AffineTransform transform = renderTransform();
    const std::optional<PixelTurn> turn
        = PixelTurn::of(transform, source->width(), source->height(), w, h);
    if (turn && turn->coversDestination()) {
        // Converted by this thread alone while the frame before is still in the chain (and
        // turned as the render transform turns it: phone clips are mostly upright only through
        // their transform). Only the upload waits for the chain, as every GL call does while
        // another context draws.
        m_rgba.resize(size_t(w) * h * 4);
        if (transform.isIdentity()) {
            convertNv12ToRgba(*source, m_rgba.data(), w * 4);
        } else {
            m_unturned.resize(m_rgba.size());
            convertNv12ToRgba(*source, m_unturned.data(), source->width() * 4);
            turn->apply(m_unturned.data(), source->width() * 4, m_rgba.data(), w * 4);
        }
        if (!m_chain->empty())
            ++m_convertedAhead;
        m_chain->receive(finished);
        frame = conversionTarget(w, h, &failed);
        if (frame) {
            glBindTexture(GL_TEXTURE_2D, frame->texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, m_rgba.data());
            glBindTexture(GL_TEXTURE_2D, 0);
        }
    } else {
        // The process has one GL rasteriser for all contexts: the conversion's draw would only
        // wait for the chain's, so it comes once the frame before is out of the chain.
        m_chain->receive(finished);
        frame = convertSource(destination, source, &failed);
    }
    if (!frame)
        return failed;
    return m_chain->send(cache(), frame, destination, done, finished);
}

FrameBufferObject *ORVRenderer::conversionTarget(int w, int h, QString *error)
{
    if (!s_yuv2rgb || s_yuvw != w || s_yuvh != h) {
        deleteYuvToRgbProgram(s_yuv2rgb);
        s_yuv2rgb = createYuvToRgbProgram(w, h);
        s_yuvw = w;
        s_yuvh = h;
    }
    FrameBufferObject *frame = yuvToRgbTarget(s_yuv2rgb);
    // Without a target, textures or programs nothing is drawn: the destination, a recycled
    // buffer, would go out with whatever an earlier frame left in it.
    if (!s_copy || !s_uvcopy) {
        *error = QStringLiteral("the drawing programs could not be built");
        return nullptr;
    }
    if (!frame) {
        *error = QStringLiteral("no %1 x %2 render target").arg(w).arg(h);
        return nullptr;
    }
    return frame;
}

FrameBufferObject *ORVRenderer::convertSource(
    const std::shared_ptr<video::PixelBuffer> &destination,
    const std::shared_ptr<video::PixelBuffer> &source, QString *error)
{
    const int w = destination->widthOfPlane(0);
    const int h = destination->heightOfPlane(0);
    FrameBufferObject *frame = conversionTarget(w, h, error);
    if (!frame)
        return nullptr;
    const auto luma = lumaTextureForPixelBuffer(source);
    const auto chroma = chromaTextureForPixelBuffer(source);
    if (!luma || !chroma) {
        *error = QStringLiteral("the %1 x %2 source frame cannot be made a texture")
                     .arg(source->width())
                     .arg(source->height());
        return nullptr;
    }
    const GLuint sourceLuma = luma->name();
    const GLuint sourceChroma = chroma->name();
    const core::AffineTransform transform = renderTransform();
    float matrix[16];
    yuvToRgbMatrix(transform, matrix);
    // Luma is sampled texel for texel where the transform allows it; chroma, at half size, is
    // always interpolated.
    setBlitSampling(
        sourceLuma, PixelTurn::of(transform, source->width(), source->height(), w, h).has_value());
    setBlitSampling(sourceChroma, false);
    drawYuvToRgb(s_yuv2rgb, sourceLuma, sourceChroma, matrix);
    return frame;
}

QString ORVRenderer::renderSource(const std::shared_ptr<video::PixelBuffer> &destination,
    const std::shared_ptr<video::PixelBuffer> &source, float time)
{
    QString failed;
    FrameBufferObject *frame = convertSource(destination, source, &failed);
    if (!frame)
        return failed;
    const int w = destination->widthOfPlane(0);
    const int h = destination->heightOfPlane(0);
    // A frame for a screen is read back once, as the picture the window draws; its planes are
    // never made. A destination laid out as the packed target is written in one pass and one
    // read-back; any other through a texture of each plane.
    const bool showing = showsFrames();
    const bool packed = !showing && m_packed && m_packed->fits(*destination);
    std::unique_ptr<video::PlaneTexture> luma, chroma;
    if (!showing && !packed) {
        luma = lumaTextureForPixelBuffer(destination, true);
        chroma = chromaTextureForPixelBuffer(destination, true);
        if (!luma || !chroma)
            return QStringLiteral("the %1 x %2 destination frame cannot be drawn into")
                .arg(w)
                .arg(h);
    }

    // The planes are drawn straight from wherever the cache left the finished frame, rather
    // than from `frame` after a copy back (render_tt).
    QImage picture;
    const OverCache::FrameTexture result
        = cache()->renderFrame(frame, time, showing ? &picture : nullptr, shownSize());
    if (!result.texture)
        return QStringLiteral("the colour filters did not finish the frame");
    if (showing) {
        if (picture.isNull())
            return QStringLiteral("the finished %1 x %2 frame could not be read back")
                .arg(w)
                .arg(h);
        destination->setPicture(std::move(picture));
        return {};
    }
    if (packed) {
        return m_packed->write(result.texture, QSize(result.width, result.height), *destination)
            ? QString()
            : QStringLiteral("the %1 x %2 destination frame cannot be drawn into").arg(w).arg(h);
    }

    TextureBlit blit{result.texture, 1, 1, 1, 1, {0, 0, 1, 1}, {0, 0, 1, 1}, kBlitNoBlend};
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreenBufferHandle());
    glViewport(0, 0, w, h);
    if (!attachPlane(luma))
        return QStringLiteral("the destination's luma plane cannot be drawn into");
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    setBlitSampling(result.texture, result.width == w && result.height == h);
    drawLuma(s_copy, &blit, 1.0f);

    glViewport(0, 0, destination->widthOfPlane(1), destination->heightOfPlane(1));
    if (!attachPlane(chroma))
        return QStringLiteral("the destination's chroma plane cannot be drawn into");
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Each chroma sample averages the 2 x 2 pixels it covers.
    setBlitSampling(result.texture, false);
    drawChroma(s_uvcopy, &blit, 1.0f);
    glFlush();
    return {};
}

QString ORVRenderer::renderBlack(const std::shared_ptr<video::PixelBuffer> &destination)
{
    if (showsFrames()) {
        const QSize size = shownSize().isEmpty()
            ? QSize(destination->width(), destination->height())
            : shownSize();
        QImage black(size, QImage::Format_RGBX8888);
        if (black.isNull())
            return QStringLiteral("no memory for a black frame");
        black.fill(Qt::black);
        destination->setPicture(std::move(black));
        return {};
    }
    auto luma = lumaTextureForPixelBuffer(destination, true);
    auto chroma = chromaTextureForPixelBuffer(destination, true);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreenBufferHandle());
    glViewport(0, 0, destination->widthOfPlane(0), destination->heightOfPlane(0));
    if (!luma || !chroma || !attachPlane(luma))
        return QStringLiteral("the destination's luma plane cannot be drawn into");
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, destination->widthOfPlane(1), destination->heightOfPlane(1));
    if (!attachPlane(chroma))
        return QStringLiteral("the destination's chroma plane cannot be drawn into");
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    return {};
}
