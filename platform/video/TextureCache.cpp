#include "platform/video/TextureCache.h"

#include "platform/gl/GlContext.h"

#include <GLES2/gl2.h>
#include <QLoggingCategory>
#include <cstring>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcVideo)

namespace video {

namespace {

int bytesPerSample(int plane)
{
    return plane == 0 ? 1 : 2;
}

} // namespace

PlaneTexture::PlaneTexture(std::shared_ptr<PixelBuffer> buffer, int plane, bool writeBack)
    : m_buffer(std::move(buffer))
    , m_plane(plane)
    , m_writeBack(writeBack)
    , m_width(m_buffer->widthOfPlane(plane))
    , m_height(m_buffer->heightOfPlane(plane))
{
}

uint32_t PlaneTexture::target() const
{
    return GL_TEXTURE_2D;
}

PlaneTexture::~PlaneTexture()
{
    if (m_writeBack)
        readBack();
    if (m_name)
        glDeleteTextures(1, &m_name);
}

void PlaneTexture::readBack()
{
    // GL ES 2 reads only RGBA bytes from a framebuffer: read those and keep the plane's channels.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_name, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        std::vector<uint8_t> rgba(static_cast<size_t>(m_width) * m_height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        const int channels = bytesPerSample(m_plane);
        for (int y = 0; y < m_height; ++y) {
            uint8_t *row = m_buffer->baseAddressOfPlane(m_plane)
                + static_cast<size_t>(y) * m_buffer->bytesPerRowOfPlane(m_plane);
            const uint8_t *source = rgba.data() + static_cast<size_t>(y) * m_width * 4;
            for (int x = 0; x < m_width; ++x)
                for (int c = 0; c < channels; ++c)
                    row[x * channels + c] = source[x * 4 + c];
        }
    } else {
        qCWarning(lcVideo, "cannot read a plane texture back: framebuffer status %x", status);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
}

std::shared_ptr<TextureCache> TextureCache::create()
{
    if (!gl::GlContext::current()) {
        qCWarning(lcVideo) << "a texture cache needs a current GL context";
        return nullptr;
    }
    return std::shared_ptr<TextureCache>(new TextureCache());
}

std::unique_ptr<PlaneTexture> TextureCache::createTextureFromImage(
    const std::shared_ptr<PixelBuffer> &buffer, int plane, bool writeBack)
{
    if (!buffer || plane < 0 || plane >= PixelBuffer::planeCount())
        return nullptr;
    std::unique_ptr<PlaneTexture> texture(new PlaneTexture(buffer, plane, writeBack));
    const int w = texture->width(), h = texture->height();
    const int rowBytes = w * bytesPerSample(plane);
    // GL ES 2 cannot skip row padding while uploading: padded planes are packed first.
    std::vector<uint8_t> packed;
    const uint8_t *pixels = buffer->baseAddressOfPlane(plane);
    if (buffer->bytesPerRowOfPlane(plane) != rowBytes) {
        packed.resize(static_cast<size_t>(rowBytes) * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(packed.data() + static_cast<size_t>(y) * rowBytes,
                pixels + static_cast<size_t>(y) * buffer->bytesPerRowOfPlane(plane), rowBytes);
        pixels = packed.data();
    }
    glGenTextures(1, &texture->m_name);
    glBindTexture(GL_TEXTURE_2D, texture->m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = plane == 0 ? kRedExt : kRgExt;
    glTexImage2D(
        GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        qCWarning(lcVideo, "cannot make a texture of plane %d: GL error %x", plane, error);
        texture->m_writeBack = false;
        return nullptr;
    }
    return texture;
}

void TextureCache::flush()
{
    glFinish();
}

} // namespace video
