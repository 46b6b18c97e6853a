#include "engine/TexturePicture.h"

#include "platform/gl/ReadPixels.h"

QImage readTexturePicture(GLuint texture, int width, int height)
{
    if (!texture || width <= 0 || height <= 0)
        return {};
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    QImage picture;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // The frame is opaque: the alpha the filters leave is not part of the picture.
        picture = QImage(width, height, QImage::Format_RGBX8888);
        if (!picture.isNull()) {
            glPixelStorei(GL_PACK_ALIGNMENT, 4); // RGBA rows are always 4-byte aligned
            gl::readPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.bits());
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return picture;
}
