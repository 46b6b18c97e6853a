#pragma once

#include <QImage>
#include <QtEndian>

#include <cstddef>
#include <cstdint>

// Conversion between pictures and raw buffers of 8-bit RGBA pixels that code reads and writes
// entry by entry. Any thread.

// Pixels in rows top to bottom, 4 x `width` bytes per row without padding. Each entry holds the
// bytes R, G, B, A in memory order (R in the low bits of a little-endian word), colour
// premultiplied by alpha. `data` comes from malloc; its owner frees it with free.
struct RGBABuffer {
    uint32_t *data = nullptr;
    int width = 0;
    int height = 0;
};

// Entries are handled as words with R in the low byte, which holds on little-endian hosts only.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

constexpr uint32_t rgbaEntry(int r, int g, int b, int a)
{
    return uint32_t(r & 0xFF) | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF) << 16
        | uint32_t(a & 0xFF) << 24;
}
constexpr int entryRed(uint32_t entry)
{
    return int(entry & 0xFF);
}
constexpr int entryGreen(uint32_t entry)
{
    return int(entry >> 8 & 0xFF);
}
constexpr int entryBlue(uint32_t entry)
{
    return int(entry >> 16 & 0xFF);
}
constexpr int entryAlpha(uint32_t entry)
{
    return int(entry >> 24);
}

// A painting surface of the image's size over a new zero-filled buffer of RGBA bytes, which is
// handed out through `data` and outlives the surface. A null image on failure (no buffer then).
QImage CreateRGBABitmapContext(const QImage &image, uint32_t **data);

// Reads the image's pixels into a new buffer; with `flip` non-zero the rows come out mirrored
// top to bottom. Returns 0, or -1 for a null or empty image (`buffer` is then untouched).
int ImageToRGBABuffer(const QImage &image, RGBABuffer *buffer, int flip);

// A picture that reads the buffer in place. With `swapRows` non-zero the rows of the buffer are
// first mirrored top to bottom in place. With `freeWhenDone` non-zero the picture owns `data`
// and frees it when the last copy goes; otherwise the caller keeps the memory alive as long as
// the picture. A null picture for an empty buffer.
QImage RGBABufferToImage(RGBABuffer buffer, int swapRows, int freeWhenDone);

// Release callback for buffers owned by a picture: frees `data`.
void FreeRGBABuffer(void *info, const void *data, size_t size);
