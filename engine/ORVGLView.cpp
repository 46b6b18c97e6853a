/*
 * Shows the frame pipeline's newest frame in a widget by composing a QImage at the framebuffer's
 * pixel size and painting it. redraw() only marks the image stale and schedules a paint.
 * presentedImage(), called from paintEvent() or by a caller, composes the image then. It uses the
 * frame cache's shown picture when there is one, or else draws the cache's copy into the view's
 * framebuffer under the shared GL lock and reads it back. holdPicture() and release() gate
 * redraw(), and the framebuffer keeps its size until reBuf().
 */
#include "engine/ORVGLView.h"

#include "engine/GlDraw.h"
#include "engine/OverCache.h"
#include "engine/SharedGlContext.h"
#include "platform/core/ConsoleLog.h"
#include "platform/gl/ReadPixels.h"

#include <GLES2/gl2ext.h>
#include <QPainter>

#include <cmath>

ORVGLView::ORVGLView(const QRect &frame, double scale, QWidget *parent)
    : QWidget(parent)
    , m_contentScaleFactor(scale)
{
    // The geometry is set first because createFramebuffer() sizes its storage from width() and
    // height().
    setGeometry(frame);
    createBuf();
}

ORVGLView::~ORVGLView()
{
    destroyFramebuffer();
}

void ORVGLView::createBuf()
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // When the lock is not free in time no framebuffer is made, so the handle stays zero and
    // compose() has nothing to draw.
    if (!lockSharedGlContextFor(kMainThreadGlWait))
        return;
    createFramebuffer();
    unlockSharedGlContext();
}

bool ORVGLView::createFramebuffer()
{
    glGenFramebuffers(1, &m_viewFramebuffer);
    glGenRenderbuffers(1, &m_viewRenderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_viewFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_viewRenderbuffer);
    // The storage a layer of the view's pixel size would give.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES,
        GLsizei(std::lround(width() * m_contentScaleFactor)),
        GLsizei(std::lround(height() * m_contentScaleFactor)));
    glFramebufferRenderbuffer(
        GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_viewRenderbuffer);
    // These sizes are read back from the renderbuffer and used for the depth buffer, the read-back
    // and every composed image. A 320 x 180 view at scale 2 gives 640 x 360.
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &m_backingWidth);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &m_backingHeight);
    glGenRenderbuffers(1, &m_depthRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, m_backingWidth, m_backingHeight);
    glFramebufferRenderbuffer(
        GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthRenderbuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        core::consoleLog(
            QString::asprintf("failed to make complete framebuffer object %x", status));
        return false;
    }
    return true;
}

void ORVGLView::destroyFramebuffer()
{
    if (!lockSharedGlContextFor(kMainThreadGlWait))
        return;
    if (m_viewFramebuffer)
        glDeleteFramebuffers(1, &m_viewFramebuffer);
    if (m_viewRenderbuffer)
        glDeleteRenderbuffers(1, &m_viewRenderbuffer);
    if (m_depthRenderbuffer)
        glDeleteRenderbuffers(1, &m_depthRenderbuffer);
    // Zeroed so compose() treats the view as having no framebuffer until one is made again.
    m_viewFramebuffer = m_viewRenderbuffer = m_depthRenderbuffer = 0;
    unlockSharedGlContext();
}

void ORVGLView::reBuf()
{
    destroyFramebuffer();
    createBuf();
}

core::Rect ORVGLView::getrc_sc(core::Rect box, core::Size size)
{
    return core::aspectFitRect(box, size);
}

void ORVGLView::redraw()
{
    // While a picture is held, the newest frame is ignored and m_stale stays false.
    if (m_held)
        return;
    m_stale = true;
    update(); // nothing for a hidden view
}

void ORVGLView::holdPicture(const QImage &frame)
{
    if (frame.isNull())
        return;
    showPicture(frame);
    // Set after showPicture(), which does not look at m_held, so the held picture replaces
    // whatever was shown.
    m_held = true;
}

void ORVGLView::release()
{
    if (!m_held)
        return;
    // Cleared first, since redraw() does nothing while it is set.
    m_held = false;
    redraw();
}

void ORVGLView::showPicture(const QImage &frame)
{
    // A picture is composed at the framebuffer's size, so without that size there is nothing to
    // compose it at.
    if (frame.isNull() || m_backingWidth <= 0 || m_backingHeight <= 0)
        return;
    m_presented = composePicture(frame);
    m_presented.setDevicePixelRatio(m_contentScaleFactor);
    m_stale = false;
    update();
}

QImage ORVGLView::presentedImage() const
{
    if (m_stale) {
        // When nothing can be composed (no framebuffer, or the GL lock not free in time), m_stale
        // stays set and the previous image is returned. The next call tries again.
        if (std::optional<QImage> composed = compose()) {
            m_presented = std::move(*composed);
            m_presented.setDevicePixelRatio(m_contentScaleFactor);
            m_stale = false;
        }
    }
    return m_presented;
}

std::optional<QImage> ORVGLView::compose() const
{
    if (!m_viewFramebuffer || m_backingWidth <= 0 || m_backingHeight <= 0)
        return std::nullopt;
    const QImage picture = OverCache::sharedCache()->shownPicture();
    return picture.isNull() ? drawWithGl() : composePicture(picture);
}

QImage ORVGLView::composePicture(const QImage &picture) const
{
    QImage image(m_backingWidth, m_backingHeight, QImage::Format_RGB32);
    image.fill(m_modelbackground.isValid() ? m_modelbackground : QColor(Qt::black));
    // Example: a 1080 x 1920 picture in a 640 x 360 backing fits as 202.5 x 360 at x 218.75. After
    // lround it is drawn as 203 x 360 at x 219.
    const core::Rect fit = getrc_sc({{0, 0}, {double(m_backingWidth), double(m_backingHeight)}},
        {double(picture.width()), double(picture.height())});
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(int(std::lround(fit.origin.x)), int(std::lround(fit.origin.y)),
                          int(std::lround(fit.size.width)), int(std::lround(fit.size.height))),
        picture);
    return image;
}

std::optional<QImage> ORVGLView::drawWithGl() const
{
    const double w = width() * m_contentScaleFactor;
    const double h = height() * m_contentScaleFactor;
    QColor background = m_modelbackground.isValid() ? m_modelbackground : QColor(Qt::black);
    if (!lockSharedGlContextFor(kMainThreadGlWait))
        return std::nullopt;
    glBindFramebuffer(GL_FRAMEBUFFER, m_viewFramebuffer);
    const std::shared_ptr<OverCache> cache = OverCache::sharedCache();
    const FrameBufferObject *frame = cache->buf();
    if (cache->copyh() && frame) {
        const core::Rect fit = getrc_sc({{0, 0}, {std::round(w), std::round(h)}},
            {double(frame->width), double(frame->height)});
        glViewport(GLint(std::lround(fit.origin.x)), GLint(std::lround(fit.origin.y)),
            GLsizei(std::lround(fit.size.width)), GLsizei(std::lround(fit.size.height)));
        glClearColor(
            background.redF(), background.greenF(), background.blueF(), background.alphaF());
        // glClear ignores the viewport, so the background covers the whole renderbuffer and only
        // the picture keeps to the fitted rectangle.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The destination turns the picture over: its first row shows at the top of the view.
        const TextureBlit blit{
            frame->texture, 1, 1, 1, 1, {0, 0, 1, 1}, {0, 1, 1, -1}, kBlitNoBlend};
        drawTextureQuad(cache->copyh(), &blit);
    }
    // Read while the GL lock is still held, since readBack() makes GL calls.
    const QImage image = readBack();
    unlockSharedGlContext();
    if (image.isNull())
        return std::nullopt;
    return image;
}

QImage ORVGLView::readBack() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_viewFramebuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return {};
    }
    QImage image(m_backingWidth, m_backingHeight, QImage::Format_RGBA8888);
    // An RGBA row is always a multiple of 4 bytes long, the same as the QImage's rows, so no
    // padding is packed between rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl::readPixels(0, 0, m_backingWidth, m_backingHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL counts rows from the bottom of the screen; the picture is painted from the top.
    return image.mirrored(false, true);
}

void ORVGLView::paintEvent(QPaintEvent *)
{
    const QImage presented = presentedImage();
    QPainter painter(this);
    // The image's device pixel ratio makes its pixel size span the view's size in points. A null
    // image leaves the view black.
    if (presented.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(QPointF(0, 0), presented);
}

#include "moc_ORVGLView.cpp"
