/*
 * Creates, binds and frees GL render targets, each an RGBA texture attached as the colour buffer
 * of a framebuffer with no depth buffer. Creation gives the texture storage through
 * allocGlTexture, checks that the framebuffer is complete, clears it and leaves the default
 * framebuffer bound. Binding attaches the texture again and sets the viewport to the full target.
 */
#include "engine/FrameBufferObject.h"

#include <cstdlib>

FrameBufferObject *createGlRenderTarget(int width, int height)
{
    // calloc zeroes every field, so a framebuffer name that was never generated stays 0 for
    // deleteGlRenderTarget.
    auto *target = static_cast<FrameBufferObject *>(std::calloc(1, sizeof(FrameBufferObject)));
    if (!target)
        return nullptr;
    target->width = uint32_t(width);
    target->height = uint32_t(height);
    target->pointer = nullptr;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &target->texture);
    allocGlTexture(target->texture, width, height);
    glGenFramebuffers(1, &target->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture, 0);
    // Renderbuffer 0 detaches any depth attachment.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    // On failure both GL names are deleted and the struct is freed, so the caller gets null and
    // nothing leaks.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        deleteGlRenderTarget(target);
        return nullptr;
    }
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Leaves the default framebuffer bound for the caller.
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return target;
}

void deleteGlRenderTarget(FrameBufferObject *target)
{
    if (!target)
        return;
    glDeleteTextures(1, &target->texture);
    // A name of 0 means no framebuffer was generated.
    if (target->framebuffer)
        glDeleteFramebuffers(1, &target->framebuffer);
    std::free(target);
}

void bindGlRenderTarget(const FrameBufferObject *target)
{
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glViewport(0, 0, GLsizei(target->width), GLsizei(target->height));
}

void allocGlTexture(GLuint texture, int width, int height)
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Null data allocates storage with undefined contents.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GLES2 samples non-power-of-two textures only with clamped edges and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
