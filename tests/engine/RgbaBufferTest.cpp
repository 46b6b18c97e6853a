/*
 * Checks conversion between QImage and RGBABuffer, which holds a pointer to packed 32-bit pixels
 * plus a width and height. ImageToRGBABuffer fills a buffer, which the caller releases with
 * std::free, with premultiplied R, G, B, A bytes, and flips the rows when its last argument is 1.
 * It returns 0 on success; on a null or empty image it returns -1, writes a message to stderr and
 * leaves the buffer alone. RGBABufferToImage wraps a buffer as a QImage: it swaps mirrored rows in
 * place when its second argument is 1, and lets the picture keep the buffer when its third is 1.
 * CreateRGBABitmapContext gives a cleared surface over a buffer it hands out.
 */
#include "engine/RgbaBuffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A picture with one colour per row, top to bottom.
QImage rowsImage(const std::vector<QRgb> &rows, int width = 2)
{
    QImage image(width, int(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, rows[size_t(y)]);
    return image;
}

const unsigned char *entryBytes(const RGBABuffer &buffer, int x, int y)
{
    // Rows are packed, so pixel (x, y) is entry y * width + x, four bytes each.
    return reinterpret_cast<const unsigned char *>(buffer.data + size_t(y) * buffer.width + x);
}

TEST(RgbaBuffer, OpaqueRedReadsAsRgbaBytes)
{
    RGBABuffer buffer;
    ASSERT_EQ(ImageToRGBABuffer(rowsImage({qRgb(255, 0, 0)}, 1), &buffer, 0), 0);
    EXPECT_EQ(buffer.width, 1);
    EXPECT_EQ(buffer.height, 1);
    const unsigned char *bytes = entryBytes(buffer, 0, 0);
    // In memory the bytes run R, G, B, A, so on a little-endian machine the 32-bit word reads
    // 0xFF0000FF, with alpha in the top byte.
    EXPECT_EQ(std::vector<int>(bytes, bytes + 4), (std::vector<int>{255, 0, 0, 255}));
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        EXPECT_EQ(buffer.data[0], 0xFF0000FFu);
    }
    std::free(buffer.data);
}

TEST(RgbaBuffer, PartialTransparencyComesBackPremultiplied)
{
    RGBABuffer buffer;
    ASSERT_EQ(ImageToRGBABuffer(rowsImage({qRgba(200, 100, 50, 128)}, 1), &buffer, 0), 0);
    const unsigned char *bytes = entryBytes(buffer, 0, 0);
    // Alpha 128 scales each channel: 200 becomes 100, 100 becomes 50 and 50 becomes 25, within 1
    // for rounding.
    EXPECT_NEAR(bytes[0], 200 * 128 / 255, 1);
    EXPECT_NEAR(bytes[1], 100 * 128 / 255, 1);
    EXPECT_NEAR(bytes[2], 50 * 128 / 255, 1);
    EXPECT_EQ(bytes[3], 128);
    std::free(buffer.data);
}

TEST(RgbaBuffer, FlipMirrorsTheRows)
{
    const std::vector<QRgb> rows = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    RGBABuffer buffer;
    // With flip 1, buffer row y holds image row 2 - y, so blue comes first; x = 1 checks that the
    // second column follows too.
    ASSERT_EQ(ImageToRGBABuffer(rowsImage(rows), &buffer, 1), 0);
    for (int y = 0; y < 3; ++y) {
        const QRgb expected = rows[size_t(2 - y)];
        const unsigned char *bytes = entryBytes(buffer, 1, y);
        EXPECT_EQ(bytes[0], qRed(expected)) << "row " << y;
        EXPECT_EQ(bytes[1], qGreen(expected)) << "row " << y;
        EXPECT_EQ(bytes[2], qBlue(expected)) << "row " << y;
    }
    std::free(buffer.data);
}

TEST(RgbaBuffer, NullOrEmptyImageFailsAndLeavesTheBufferAlone)
{
    uint32_t marker = 7;
    // A null image and an image 0 pixels wide must fail the same way.
    for (const QImage &image : {QImage(), QImage(0, 5, QImage::Format_ARGB32)}) {
        // The buffer is preset to a marker pointer and 3 x 4 so that any write by the failed call
        // would show.
        RGBABuffer buffer{&marker, 3, 4};
        testing::internal::CaptureStderr();
        EXPECT_EQ(ImageToRGBABuffer(image, &buffer, 0), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Context not created!\n");
        EXPECT_EQ(buffer.data, &marker);
        EXPECT_EQ(buffer.width, 3);
        EXPECT_EQ(buffer.height, 4);
    }
}

TEST(RgbaBuffer, ContextIsAClearedSurfaceOverTheHandedOutBuffer)
{
    uint32_t *data = nullptr;
    QImage context = CreateRGBABitmapContext(QImage(3, 2, QImage::Format_RGB32), &data);
    ASSERT_FALSE(context.isNull());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(context.size(), QSize(3, 2));
    // 12 bytes per line is 3 pixels of 4 bytes with no padding, matching the buffer's packed rows.
    EXPECT_EQ(context.bytesPerLine(), 12);
    EXPECT_EQ(context.constBits(), reinterpret_cast<const uchar *>(data));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(data[i], 0u);
    context.setPixelColor(0, 0, QColor(255, 0, 0));
    // The first byte of pixel (0, 0) is red, so the surface lays out its bytes as R, G, B, A, like
    // the buffer.
    EXPECT_EQ(reinterpret_cast<unsigned char *>(data)[0], 255);
    context = QImage(); // the buffer outlives the surface
    std::free(data);
}

TEST(RgbaBuffer, SwapRowsExchangesMirroredPairsInPlace)
{
    struct Case {
        int height;
        std::vector<uint32_t> expected;
    };
    // Odd heights leave the middle row in place, and height 1 stays unchanged.
    const Case cases[] = {
        {1, {10}},
        {2, {20, 10}},
        {3, {30, 20, 10}},
        {4, {40, 30, 20, 10}},
    };
    for (const Case &c : cases) {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < c.height; ++y)
            pixels.push_back(uint32_t(10 * (y + 1)));
        RGBABuffer buffer{pixels.data(), 1, c.height};
        // With swap 1 the rows are exchanged in the vector itself, and with third argument 0 the
        // picture reads that same memory.
        const QImage image = RGBABufferToImage(buffer, 1, 0);
        EXPECT_EQ(pixels, c.expected) << "height " << c.height;
        EXPECT_EQ(image.constBits(), reinterpret_cast<const uchar *>(pixels.data()))
            << "the picture reads the buffer in place";
    }
}

TEST(RgbaBuffer, FlippedReadAndSwappedWriteGiveTheUprightPicture)
{
    QImage original(5, 4, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            original.setPixelColor(x, y, QColor(x * 50, y * 60, 200, 255));

    RGBABuffer buffer;
    ASSERT_EQ(ImageToRGBABuffer(original, &buffer, 1), 0);
    // Flipping on read and swapping on write cancel out, so the picture comes back as
    // premultiplied RGBA equal to the original; so does the path that does neither.
    const QImage upright = RGBABufferToImage(buffer, 1, 1);
    EXPECT_EQ(upright.format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(upright, original);

    RGBABuffer plain;
    ASSERT_EQ(ImageToRGBABuffer(original, &plain, 0), 0);
    EXPECT_EQ(RGBABufferToImage(plain, 0, 1), original);
}

TEST(RgbaBuffer, PictureOwningItsBufferOutlivesTheCaller)
{
    RGBABuffer buffer;
    ASSERT_EQ(ImageToRGBABuffer(rowsImage({qRgb(1, 2, 3), qRgb(4, 5, 6)}), &buffer, 0), 0);
    QImage copy;
    {
        // With third argument 1 the picture keeps the buffer, so the test never frees it, and the
        // copy still reads row 1 after image is gone.
        const QImage image = RGBABufferToImage(buffer, 0, 1);
        copy = image;
    }
    EXPECT_EQ(copy.pixel(1, 1), qRgb(4, 5, 6));
}

TEST(RgbaBuffer, EmptyBufferGivesANullPicture)
{
    // A default buffer and a buffer of width 0 both give a null picture.
    EXPECT_TRUE(RGBABufferToImage(RGBABuffer{}, 0, 0).isNull());
    auto *owned = static_cast<uint32_t *>(std::malloc(4));
    EXPECT_TRUE(RGBABufferToImage(RGBABuffer{owned, 0, 1}, 0, 1).isNull());
}

} // namespace
