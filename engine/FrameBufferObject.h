#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

// A GL render target: an RGBA texture attached to a framebuffer. Allocated zeroed with calloc
// and freed with free; made, bound and deleted with a context of the share group current.
struct FrameBufferObject {
    uint32_t width;
    uint32_t height;
    uint32_t framebuffer;
    uint32_t texture;
    void *pointer; // always null
};

// A new target of width x height, cleared to transparent black, or null (nothing left behind)
// when the framebuffer is incomplete.
FrameBufferObject *createGlRenderTarget(int width, int height);

// Deletes the target's texture and framebuffer and frees it; null does nothing.
void deleteGlRenderTarget(FrameBufferObject *target);

// Binds the target's framebuffer, with the viewport over all of it.
void bindGlRenderTarget(const FrameBufferObject *target);

// Gives `texture` RGBA storage of width x height, linear filtering, clamped edges; it stays
// bound.
void allocGlTexture(GLuint texture, int width, int height);
