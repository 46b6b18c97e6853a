/*
 * Moves pixels between QImage and malloc'd premultiplied RGBA buffers. CreateRGBABitmapContext
 * makes the zero-filled buffer and an image over it. ImageToRGBABuffer fills that buffer from a
 * converted copy of the picture, row by row and optionally flipped. RGBABufferToImage wraps a
 * buffer back into an image, and can take ownership so that FreeRGBABuffer releases it when the
 * last image copy goes.
 */
#include "engine/RgbaBuffer.h"

#include "platform/core/ConsoleLog.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr QImage::Format kFormat = QImage::Format_RGBA8888_Premultiplied;

size_t rowBytes(int width)
{
    // Rows are unpadded and sit back to back: a row of width 3 is 12 bytes.
    return size_t(width) * 4;
}

void freeOwnedPixels(void *data)
{
    FreeRGBABuffer(nullptr, data, 0);
}

} // namespace

QImage CreateRGBABitmapContext(const QImage &image, uint32_t **data)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        core::consolePrint(core::ConsoleStream::Error, QStringLiteral("Context not created!\n"));
        return {};
    }
    // The product is taken in size_t, so a large picture's byte count does not wrap an int.
    const size_t bytes = rowBytes(image.width()) * size_t(image.height());
    auto *pixels = static_cast<uint32_t *>(std::malloc(bytes));
    if (!pixels) {
        core::consolePrint(core::ConsoleStream::Output, QStringLiteral("Memory not allocated!"));
        return {};
    }
    std::memset(pixels, 0, bytes);
    // The image borrows the memory without owning it. Freeing it is left to whoever receives
    // *data.
    QImage context(reinterpret_cast<uchar *>(pixels), image.width(), image.height(),
        qsizetype(rowBytes(image.width())), kFormat);
    if (context.isNull()) {
        std::free(pixels);
        core::consolePrint(core::ConsoleStream::Error, QStringLiteral("Context not created!\n"));
        return {};
    }
    *data = pixels;
    return context;
}

int ImageToRGBABuffer(const QImage &image, RGBABuffer *buffer, int flip)
{
    uint32_t *pixels = nullptr;
    // The surface itself is not drawn on; it only allocates and sizes the buffer.
    QImage context = CreateRGBABitmapContext(image, &pixels);
    if (context.isNull())
        return -1;

    // Copying converted rows is the exact form of drawing the picture onto the cleared surface.
    const QImage source = image.convertToFormat(kFormat);
    if (source.isNull()) { // the conversion found no memory
        // The buffer never reached the caller, so it is released here.
        std::free(pixels);
        return -1;
    }
    const int height = source.height();
    const size_t bytes = rowBytes(source.width());
    auto *rows = reinterpret_cast<uchar *>(pixels);
    for (int row = 0; row < height; ++row) {
        // With flip, destination row 0 takes the source's last row: for height 3, rows are read in
        // the order 2, 1, 0.
        const int from = flip ? height - 1 - row : row;
        std::memcpy(rows + size_t(row) * bytes, source.constScanLine(from), bytes);
    }
    buffer->data = pixels;
    buffer->width = context.width();
    buffer->height = height;
    return 0;
}

QImage RGBABufferToImage(RGBABuffer buffer, int swapRows, int freeWhenDone)
{
    if (!buffer.data || buffer.width <= 0 || buffer.height <= 0) {
        // Ownership was handed over, so the memory must not be left behind.
        if (freeWhenDone)
            std::free(buffer.data);
        return {};
    }
    auto *bytes = reinterpret_cast<uchar *>(buffer.data);
    const size_t stride = rowBytes(buffer.width);
    if (swapRows) {
        std::unique_ptr<uchar[]> spare(new uchar[stride]);
        // On an odd height the middle row stays put: height 5 swaps rows 0 and 4, then 1 and 3.
        for (int i = 0; i < buffer.height / 2; ++i) {
            uchar *top = bytes + size_t(i) * stride;
            uchar *bottom = bytes + size_t(buffer.height - 1 - i) * stride;
            std::memcpy(spare.get(), top, stride);
            std::memcpy(top, bottom, stride);
            std::memcpy(bottom, spare.get(), stride);
        }
    }
    if (freeWhenDone)
        return QImage(
            bytes, buffer.width, buffer.height, qsizetype(stride), kFormat, freeOwnedPixels, bytes);
    // Without a cleanup function, the image only points at the caller's memory.
    return QImage(bytes, buffer.width, buffer.height, qsizetype(stride), kFormat);
}

void FreeRGBABuffer(void *, const void *data, size_t)
{
    // The const is dropped only to satisfy free(). The info and size arguments go unused.
    std::free(const_cast<void *>(data));
}
