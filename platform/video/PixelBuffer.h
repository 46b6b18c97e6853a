#pragma once

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>

namespace video {

// One video frame in bi-planar 4:2:0 form (NV12): plane 0 holds 8-bit luma, plane 1 holds
// interleaved Cb/Cr pairs at half width and half height (rounded up for odd sizes). Samples are
// video range (luma 16-235, chroma 16-240) with BT.601 colours. Each plane has its own stride,
// so a row may be longer than the picture. Buffers are shared by reference between threads; one
// writer at a time, and nobody writes once a buffer was handed on.
class PixelBuffer {
public:
    // The four-character code '420v' by which compositors name this format.
    static constexpr uint32_t kFormat420v = 875704438;
    // What a compositor asks of the buffers it is given.
    struct Attributes {
        uint32_t pixelFormat = kFormat420v;
        bool openGLESCompatible = true;
        bool operator==(const Attributes &) const = default;
    };

    // A new buffer with its own memory; null for a non-positive size.
    static std::shared_ptr<PixelBuffer> create(int width, int height);

    ~PixelBuffer();
    PixelBuffer(const PixelBuffer &) = delete;
    PixelBuffer &operator=(const PixelBuffer &) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    static constexpr int planeCount() { return 2; }
    // Plane 1 counts Cb/Cr pairs: its width is the number of pairs in a row.
    int widthOfPlane(int plane) const;
    int heightOfPlane(int plane) const;
    int bytesPerRowOfPlane(int plane) const;
    uint8_t *baseAddressOfPlane(int plane);
    const uint8_t *baseAddressOfPlane(int plane) const;

    // Sets every sample: luma `y`, chroma (`cb`, `cr`). Black is (16, 128, 128).
    void fill(uint8_t y, uint8_t cb, uint8_t cr);
    // Copies the picture of a buffer of the same size.
    bool copyFrom(const PixelBuffer &other);

    // The frame as a window draws it (RGB, row 0 the top), which a compositor rendering for a
    // screen sets in place of writing the planes (VideoCompositionRenderContext::showsFrames):
    // the frame then reaches the CPU once, in the form it is shown. Whoever shows the buffer
    // paints this picture; the planes of a buffer that carries one hold nothing defined. Null
    // for a buffer of planes.
    const QImage &picture() const { return m_picture; }
    void setPicture(QImage picture) { m_picture = std::move(picture); }

    // Memory behind a buffer; a pool hands blocks out again when their buffer is gone.
    struct Block {
        std::unique_ptr<uint8_t, void (*)(void *)> data{nullptr, nullptr};
        size_t size = 0;
    };
    using Recycler = std::function<void(Block)>;
    // The layout every buffer of this size uses; a pool sizes its blocks with it.
    static size_t blockSize(int width, int height);
    static Block allocateBlock(size_t size);
    // A buffer over `block`, which must hold blockSize(width, height) bytes; `recycler` (may be
    // empty) receives the block back when the buffer is destroyed.
    static std::shared_ptr<PixelBuffer> wrap(int width, int height, Block block, Recycler recycler);

private:
    PixelBuffer(int width, int height, Block block, Recycler recycler);

    int m_width;
    int m_height;
    int m_stride[2];
    size_t m_offset[2];
    Block m_block;
    Recycler m_recycler;
    QImage m_picture;
};

} // namespace video
