#pragma once

#include <GLES2/gl2.h>
#include <QImage>
#include <QSize>

#include <memory>

namespace gpu {

// An RGBA texture of the kit with the framebuffer that renders into it (made on first bind).
// Frames pass between filters as shared framebuffers. Made, bound and read on the processing
// thread; may be released on any thread (the GL names are deleted on the processing thread).
class Framebuffer {
public:
    // A new texture of `size` with undefined content, or null when GL refuses.
    static std::shared_ptr<Framebuffer> create(QSize size);
    // A texture holding `image` (row 0 at texture coordinate t = 0), or null.
    static std::shared_ptr<Framebuffer> fromImage(const QImage &image);
    // A view of a texture that someone else owns; its texture is never deleted here.
    static std::shared_ptr<Framebuffer> wrap(GLuint texture, QSize size);
    ~Framebuffer();
    Framebuffer(const Framebuffer &) = delete;
    Framebuffer &operator=(const Framebuffer &) = delete;

    GLuint texture() const { return m_texture; }
    QSize size() const { return m_size; }
    // Unique among the framebuffers of the process: a texture made later may get an old one's
    // GL name, never its serial.
    quint64 serial() const { return m_serial; }

    // Binds the framebuffer with the viewport over the whole texture; false when incomplete.
    bool bind();
    // The texture's pixels, row 0 first; a null image when the framebuffer is incomplete.
    QImage read();

private:
    Framebuffer(GLuint texture, QSize size, bool ownsTexture);

    GLuint m_texture = 0;
    GLuint m_framebuffer = 0;
    QSize m_size;
    bool m_ownsTexture = true;
    quint64 m_serial = 0;
};

} // namespace gpu
