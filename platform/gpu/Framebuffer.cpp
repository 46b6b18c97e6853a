/*
 * Wraps a GL texture of a given size, owned or borrowed, and attaches it to a framebuffer object
 * on first bind so it can be drawn into and read back. Each instance gets a unique serial number.
 * Deletion of owned GL objects goes to the processing thread. It happens at once when the
 * destructor already runs there, with the processing context made current. Otherwise it is queued
 * to run there later.
 */
#include "platform/gpu/Framebuffer.h"

#include "platform/gl/ReadPixels.h"
#include "platform/gpu/GpuLog.h"
#include "platform/gpu/ProcessingContext.h"

#include <atomic>
#include <cstring>

namespace gpu {

namespace {

// Linear filtering and edge clamping on both axes. A null `pixels` allocates storage without
// contents, and an unpack alignment of 1 matches tightly packed RGBA rows.
GLuint newTexture(QSize size, const void *pixels)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_RGBA,
        GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Any error since the caller's glGetError() reset counts as a failure of this texture, which
    // is then deleted.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        qCWarning(lcGpu).noquote()
            << QStringLiteral("cannot make a %1 x %2 texture").arg(size.width()).arg(size.height());
        return 0;
    }
    return texture;
}

} // namespace

Framebuffer::Framebuffer(GLuint texture, QSize size, bool ownsTexture)
    : m_texture(texture)
    , m_size(size)
    , m_ownsTexture(ownsTexture)
{
    // Atomic, so serials stay unique when framebuffers are made on several threads; the first is
    // 1.
    static std::atomic<quint64> lastSerial{0};
    m_serial = ++lastSerial;
}

std::shared_ptr<Framebuffer> Framebuffer::create(QSize size)
{
    if (size.isEmpty())
        return {};
    glGetError(); // start from a clean error state so the check below is about this texture
    GLuint texture = newTexture(size, nullptr);
    if (!texture)
        return {};
    return std::shared_ptr<Framebuffer>(new Framebuffer(texture, size, true));
}

std::shared_ptr<Framebuffer> Framebuffer::fromImage(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    // Rows of a QImage may be padded; upload from a tightly packed copy.
    QByteArray packed(rgba.width() * rgba.height() * 4, Qt::Uninitialized);
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(
            packed.data() + y * rgba.width() * 4, rgba.constScanLine(y), size_t(rgba.width()) * 4);
    glGetError();
    GLuint texture = newTexture(rgba.size(), packed.constData());
    if (!texture)
        return {};
    return std::shared_ptr<Framebuffer>(new Framebuffer(texture, rgba.size(), true));
}

// Borrowed: the destructor leaves the texture alone and deletes only a framebuffer object made by
// bind().
std::shared_ptr<Framebuffer> Framebuffer::wrap(GLuint texture, QSize size)
{
    return std::shared_ptr<Framebuffer>(new Framebuffer(texture, size, false));
}

Framebuffer::~Framebuffer()
{
    // Copied into locals because the queued release may run after this object is gone.
    const GLuint texture = m_ownsTexture ? m_texture : 0;
    const GLuint framebuffer = m_framebuffer;
    if (!texture && !framebuffer)
        return;
    auto release = [texture, framebuffer] {
        if (framebuffer)
            glDeleteFramebuffers(1, &framebuffer);
        if (texture)
            glDeleteTextures(1, &texture);
    };
    ProcessingContext &processing = ProcessingContext::shared();
    // On the processing thread the context is made current and the objects are deleted at once.
    // Elsewhere the deletion is queued to that thread.
    if (processing.isProcessingThread()) {
        processing.makeCurrent();
        release();
    } else {
        processing.runAsync(release);
    }
}

bool Framebuffer::bind()
{
    // The framebuffer object is made lazily, so a texture that is only sampled never gets one.
    if (!m_framebuffer) {
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        qCWarning(lcGpu).noquote() << QStringLiteral("incomplete framebuffer");
        // Unbinds on failure so later drawing does not go into an incomplete framebuffer.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    // The viewport follows the texture's size, so a successful bind() is enough before drawing
    // into it.
    glViewport(0, 0, m_size.width(), m_size.height());
    return true;
}

QImage Framebuffer::read()
{
    if (!bind())
        return {};
    QImage image(m_size, QImage::Format_RGBA8888);
    glPixelStorei(GL_PACK_ALIGNMENT, 4); // QImage rows are 4-byte aligned, RGBA rows always are
    gl::readPixels(0, 0, m_size.width(), m_size.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // Leaves the default framebuffer bound, unlike a successful bind().
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

} // namespace gpu
