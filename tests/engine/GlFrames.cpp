/*
 * Implements the frame-test render-target helpers: a target made as two colour bands, a scissored
 * fill of a row range, a readback into a QImage, an RGBA texture upload and a colour comparison.
 * Functions that bind a target or texture rebind 0 before returning, so no binding carries into
 * the next call.
 */
#include "GlFrames.h"

#include <GLES2/gl2.h>

#include <cstdlib>

namespace testsupport {

FrameBufferObject *filledTarget(int width, int height, QColor top, QColor bottom, int splitRow)
{
    FrameBufferObject *target = createGlRenderTarget(width, height);
    if (!target)
        return nullptr;
    // A splitRow of 0 or of height leaves one band empty, since fillRows ignores an empty range.
    fillRows(target, 0, splitRow, top);
    fillRows(target, splitRow, height, bottom);
    return target;
}

void fillRows(FrameBufferObject *target, int fromRow, int toRow, QColor colour)
{
    if (toRow <= fromRow)
        return;
    bindGlRenderTarget(target);
    // The scissor limits the clear to the chosen rows; it is disabled again so later clears reach
    // the whole target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, fromRow, GLsizei(target->width), toRow - fromRow);
    glClearColor(colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF());
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

QImage readTarget(const FrameBufferObject *target)
{
    QImage image(int(target->width), int(target->height), QImage::Format_RGBA8888);
    bindGlRenderTarget(target);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

GLuint rgbaTexture(const std::vector<uint8_t> &texels, int width, int height)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(
        GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

bool near(QColor a, QColor b, int tolerance)
{
    // Only red, green and blue are compared; alpha is not.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace testsupport
