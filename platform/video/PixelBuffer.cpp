/*
 * Lays out an NV12 frame in one aligned block: the luma plane first, then the interleaved chroma
 * plane, each with a row stride rounded up to 64 bytes. blockSize() fixes that layout and
 * allocateBlock() provides memory for it. wrap() checks a block against the layout before the
 * constructor derives strides and plane offsets. The destructor hands the block to the recycler if
 * there is one; otherwise the block frees itself.
 */
#include "platform/video/PixelBuffer.h"

#include <cstdlib>
#include <cstring>

namespace video {

namespace {

// Rows start on 64-byte boundaries so vector code in the scaler and the encoder reads whole lines.
constexpr int kRowAlignment = 64;

int alignedStride(int bytes)
{
    // For example, 1281 rounds up to 1344 and 1920 stays 1920.
    return (bytes + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
}

int chromaWidth(int width)
{
    return (width + 1) / 2;
}
int chromaHeight(int height)
{
    return (height + 1) / 2;
}

} // namespace

size_t PixelBuffer::blockSize(int width, int height)
{
    // A 1920 x 1080 buffer needs 1920 x 1080 luma bytes plus 1920 x 540 chroma bytes, 3,110,400 in
    // all.
    const size_t luma = static_cast<size_t>(alignedStride(width)) * height;
    const size_t chroma
        = static_cast<size_t>(alignedStride(chromaWidth(width) * 2)) * chromaHeight(height);
    return luma + chroma;
}

PixelBuffer::Block PixelBuffer::allocateBlock(size_t size)
{
    // std::aligned_alloc requires the size to be a multiple of the alignment; the block records
    // the requested size, or 0 when allocation fails.
    const size_t rounded = (size + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    Block block;
    block.data = {static_cast<uint8_t *>(std::aligned_alloc(kRowAlignment, rounded)), std::free};
    block.size = block.data ? size : 0;
    return block;
}

std::shared_ptr<PixelBuffer> PixelBuffer::create(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    Block block = allocateBlock(blockSize(width, height));
    if (!block.data)
        return nullptr;
    return wrap(width, height, std::move(block), {});
}

std::shared_ptr<PixelBuffer> PixelBuffer::wrap(
    int width, int height, Block block, Recycler recycler)
{
    // A block smaller than the layout would let the plane pointers run past its end.
    if (width <= 0 || height <= 0 || !block.data || block.size < blockSize(width, height))
        return nullptr;
    return std::shared_ptr<PixelBuffer>(
        new PixelBuffer(width, height, std::move(block), std::move(recycler)));
}

PixelBuffer::PixelBuffer(int width, int height, Block block, Recycler recycler)
    : m_width(width)
    , m_height(height)
    , m_stride{alignedStride(width), alignedStride(chromaWidth(width) * 2)}
    , m_offset{0, static_cast<size_t>(alignedStride(width)) * height}
    , m_block(std::move(block))
    , m_recycler(std::move(recycler))
{
}

PixelBuffer::~PixelBuffer()
{
    // Without a recycler, the Block's unique_ptr frees the memory with std::free.
    if (m_recycler)
        m_recycler(std::move(m_block));
}

int PixelBuffer::widthOfPlane(int plane) const
{
    return plane == 0 ? m_width : chromaWidth(m_width);
}

int PixelBuffer::heightOfPlane(int plane) const
{
    return plane == 0 ? m_height : chromaHeight(m_height);
}

int PixelBuffer::bytesPerRowOfPlane(int plane) const
{
    // Any plane index other than 0 reads plane 1.
    return m_stride[plane == 0 ? 0 : 1];
}

uint8_t *PixelBuffer::baseAddressOfPlane(int plane)
{
    return m_block.data.get() + m_offset[plane == 0 ? 0 : 1];
}

const uint8_t *PixelBuffer::baseAddressOfPlane(int plane) const
{
    return m_block.data.get() + m_offset[plane == 0 ? 0 : 1];
}

void PixelBuffer::fill(uint8_t y, uint8_t cb, uint8_t cr)
{
    // Writes only the picture's width of each row; stride padding keeps whatever it held.
    for (int row = 0; row < m_height; ++row)
        std::memset(baseAddressOfPlane(0) + static_cast<size_t>(row) * m_stride[0], y, m_width);
    for (int row = 0; row < heightOfPlane(1); ++row) {
        uint8_t *p = baseAddressOfPlane(1) + static_cast<size_t>(row) * m_stride[1];
        for (int i = 0; i < widthOfPlane(1); ++i) {
            p[2 * i] = cb;
            p[2 * i + 1] = cr;
        }
    }
}

bool PixelBuffer::copyFrom(const PixelBuffer &other)
{
    if (other.m_width != m_width || other.m_height != m_height)
        return false;
    for (int plane = 0; plane < planeCount(); ++plane) {
        // Plane 1 rows hold two bytes per Cb/Cr pair; rows are copied one by one, so stride
        // padding is left out.
        const int rowBytes = plane == 0 ? m_width : widthOfPlane(1) * 2;
        for (int row = 0; row < heightOfPlane(plane); ++row)
            std::memcpy(
                baseAddressOfPlane(plane) + static_cast<size_t>(row) * bytesPerRowOfPlane(plane),
                other.baseAddressOfPlane(plane)
                    + static_cast<size_t>(row) * other.bytesPerRowOfPlane(plane),
                rowBytes);
    }
    return true;
}

} // namespace video
