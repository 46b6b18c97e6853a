#pragma once

#include "platform/video/PixelBuffer.h"

#include <cstdint>
#include <memory>

namespace video {

class TextureCache;

// A GL texture holding one plane of a pixel buffer: plane 0 as one red channel
// (GL_RED_EXT), plane 1 as red and green (GL_RG_EXT, Cb in red and Cr in green). A texture made
// for writing is read back into the buffer's plane when it is released, so what was drawn into
// it lands in the buffer. Release it on the thread that has its context current.
class PlaneTexture {
public:
    ~PlaneTexture();
    PlaneTexture(const PlaneTexture &) = delete;
    PlaneTexture &operator=(const PlaneTexture &) = delete;

    uint32_t target() const;
    uint32_t name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    friend class TextureCache;
    struct Spares;
    PlaneTexture(std::shared_ptr<PixelBuffer> buffer, int plane, bool writeBack,
        std::weak_ptr<Spares> spares);
    void readBack();
    // Reads the bound framebuffer into the plane.
    void readPixels();

    std::shared_ptr<PixelBuffer> m_buffer;
    int m_plane;
    bool m_writeBack;
    std::weak_ptr<Spares> m_spares; // where the texture goes for reuse when released
    uint32_t m_name = 0;
    int m_width;
    int m_height;
};

// Makes textures of pixel-buffer planes in the GL context current on the calling thread.
// Textures live in that context's share group; use them only while it (or a context sharing
// with it) is current. A released texture is kept for the next plane of its size and format,
// so a stream of frames does not allocate texture memory for each one.
class TextureCache {
public:
    static constexpr uint32_t kRedExt = 0x1903; // GL_RED_EXT
    static constexpr uint32_t kRgExt = 0x8227; // GL_RG_EXT

    // Null when no GL context is current.
    static std::shared_ptr<TextureCache> create();

    // A texture of `plane` (0 or 1) of `buffer` with the plane's samples; with `writeBack`,
    // the texture's content goes back into the plane when the texture is released. Null when
    // the texture cannot be made (the reason is logged).
    std::unique_ptr<PlaneTexture> createTextureFromImage(
        const std::shared_ptr<PixelBuffer> &buffer, int plane, bool writeBack = false);
    // Hands the GL work queued so far to the GPU without waiting for it: a released texture's
    // buffer is complete already (its read-back waits for the drawing), and a texture handed
    // out again is written after the drawing that used it, in the context's own order, so the
    // CPU goes on to the next frame while the last one is still being drawn.
    void flush();

    // Deletes the kept textures; a context of the share group must be current.
    ~TextureCache();
    TextureCache(const TextureCache &) = delete;
    TextureCache &operator=(const TextureCache &) = delete;

private:
    TextureCache();

    std::shared_ptr<PlaneTexture::Spares> m_spares;
};

} // namespace video
