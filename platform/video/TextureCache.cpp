#include "platform/video/TextureCache.h"

#include "platform/gl/GlContext.h"
#include "platform/gl/ReadPixels.h"
#include "platform/video/VideoLog.h"

#include <GLES2/gl2.h>
#include <cstring>
#include <mutex>
#include <vector>

namespace video {

namespace {

int bytesPerSample(int plane)
{
    return plane == 0 ? 1 : 2;
}

// Textures kept beyond this many are deleted: a renderer holds four planes at a time.
constexpr size_t kMaximumSpares = 8;

} // namespace

// Released textures waiting to be handed out again, shared by the cache and its textures.
struct PlaneTexture::Spares {
    struct Spare {
        int plane;
        int width;
        int height;
        uint32_t name;
    };
    std::mutex mutex;
    std::vector<Spare> textures;

    // A kept texture of this plane and size (0 when there is none), taken out of the list.
    uint32_t take(int plane, int width, int height)
    {
        std::lock_guard lock(mutex);
        for (auto it = textures.begin(); it != textures.end(); ++it)
            if (it->plane == plane && it->width == width && it->height == height) {
                const uint32_t name = it->name;
                textures.erase(it);
                return name;
            }
        return 0;
    }
    // False when the list is full and the caller keeps (and deletes) the texture.
    bool keep(int plane, int width, int height, uint32_t name)
    {
        std::lock_guard lock(mutex);
        if (textures.size() >= kMaximumSpares)
            return false;
        textures.push_back({plane, width, height, name});
        return true;
    }
};

PlaneTexture::PlaneTexture(
    std::shared_ptr<PixelBuffer> buffer, int plane, bool writeBack, std::weak_ptr<Spares> spares)
    : m_buffer(std::move(buffer))
    , m_plane(plane)
    , m_writeBack(writeBack)
    , m_spares(std::move(spares))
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
    if (!m_name)
        return;
    const auto spares = m_spares.lock();
    if (!spares || !spares->keep(m_plane, m_width, m_height, m_name))
        glDeleteTextures(1, &m_name);
}

void PlaneTexture::readBack()
{
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_name, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE)
        readPixels();
    else
        qCWarning(lcVideo, "cannot read a plane texture back: framebuffer status %x", status);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
}

void PlaneTexture::readPixels()
{
    // GL ES 2 promises RGBA bytes only; where the context also reads the plane's own channels
    // (it names them as its preferred format) the read is a plain copy of a third or half the
    // size, and straight into the plane when its rows are not padded.
    GLint preferredFormat = 0, preferredType = 0;
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &preferredFormat);
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &preferredType);
    const GLenum planeFormat = m_plane == 0 ? TextureCache::kRedExt : TextureCache::kRgExt;
    const bool ownChannels = static_cast<GLenum>(preferredFormat) == planeFormat
        && static_cast<GLenum>(preferredType) == GL_UNSIGNED_BYTE;
    const int channels = bytesPerSample(m_plane);
    const size_t rowBytes = static_cast<size_t>(m_width) * channels;
    const size_t stride = static_cast<size_t>(m_buffer->bytesPerRowOfPlane(m_plane));
    uint8_t *plane = m_buffer->baseAddressOfPlane(m_plane);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (ownChannels && stride == rowBytes) {
        gl::readPixels(0, 0, m_width, m_height, planeFormat, GL_UNSIGNED_BYTE, plane);
        return;
    }
    const int readChannels = ownChannels ? channels : 4;
    std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * m_height * readChannels);
    gl::readPixels(0, 0, m_width, m_height, ownChannels ? planeFormat : GL_RGBA, GL_UNSIGNED_BYTE,
        pixels.data());
    for (int y = 0; y < m_height; ++y) {
        uint8_t *row = plane + static_cast<size_t>(y) * stride;
        const uint8_t *source = pixels.data() + static_cast<size_t>(y) * m_width * readChannels;
        if (ownChannels) {
            std::memcpy(row, source, rowBytes);
            continue;
        }
        for (int x = 0; x < m_width; ++x)
            for (int c = 0; c < channels; ++c)
                row[x * channels + c] = source[x * 4 + c];
    }
}

std::shared_ptr<TextureCache> TextureCache::create()
{
    if (!gl::GlContext::current()) {
        qCWarning(lcVideo) << "a texture cache needs a current GL context";
        return nullptr;
    }
    return std::shared_ptr<TextureCache>(new TextureCache());
}

TextureCache::TextureCache()
    : m_spares(std::make_shared<PlaneTexture::Spares>())
{
}

TextureCache::~TextureCache()
{
    for (const auto &spare : m_spares->textures)
        glDeleteTextures(1, &spare.name);
}

std::unique_ptr<PlaneTexture> TextureCache::createTextureFromImage(
    const std::shared_ptr<PixelBuffer> &buffer, int plane, bool writeBack)
{
    if (!buffer || plane < 0 || plane >= PixelBuffer::planeCount())
        return nullptr;
    std::unique_ptr<PlaneTexture> texture(new PlaneTexture(buffer, plane, writeBack, m_spares));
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
    const GLenum format = plane == 0 ? kRedExt : kRgExt;
    texture->m_name = m_spares->take(plane, w, h);
    const bool reused = texture->m_name != 0;
    if (!reused)
        glGenTextures(1, &texture->m_name);
    glBindTexture(GL_TEXTURE_2D, texture->m_name);
    // A kept texture may have been set to sample otherwise: every texture starts out linear.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (reused)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, format, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, format,
            GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        qCWarning(lcVideo, "cannot make a texture of plane %d: GL error %x", plane, error);
        texture->m_writeBack = false;
        texture->m_spares.reset(); // deleted, never handed out again
        return nullptr;
    }
    return texture;
}

void TextureCache::flush()
{
    glFlush();
}

} // namespace video
