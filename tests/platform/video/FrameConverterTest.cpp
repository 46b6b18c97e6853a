/*
 * Checks the frame converter in three directions: decoder frames to pixel buffers, buffers to
 * encoder frames, and buffers to images. Decoded frames of different colour spaces, ranges and
 * formats must come out as video-range BT.601 samples in a two-plane buffer, which can be taken
 * from a pool. Buffers written into a larger encoder frame must repeat their edge samples into the
 * padding. Images made from buffers must show the colour their samples encode.
 */
#include "platform/video/FrameConverter.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/frame.h>
}

using video::FrameConverter;
using video::PixelBuffer;

namespace {

struct FrameDeleter {
    // av_frame_free takes the pointer's address, so the deleter frees through a local copy.
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

FramePtr makeFrame(AVPixelFormat format, int w, int h)
{
    FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = w;
    frame->height = h;
    // Alignment 0 lets libavutil choose the alignment, so linesize can exceed the width; the fill
    // loops step by linesize for that reason.
    EXPECT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
    return frame;
}

// A planar 4:2:0 frame of one colour.
FramePtr yuvFrame(AVPixelFormat format, uint8_t y, uint8_t u, uint8_t v)
{
    // A 16x8 picture with 4:2:0 chroma has 8x4 chroma planes, which the second loop fills.
    FramePtr frame = makeFrame(format, 16, 8);
    for (int row = 0; row < 8; ++row)
        memset(frame->data[0] + row * frame->linesize[0], y, 16);
    for (int row = 0; row < 4; ++row) {
        memset(frame->data[1] + row * frame->linesize[1], u, 8);
        memset(frame->data[2] + row * frame->linesize[2], v, 8);
    }
    return frame;
}

void expectNear(int actual, int expected, int tolerance, const char *what)
{
    EXPECT_NEAR(actual, expected, tolerance) << what;
}

} // namespace

TEST(FrameConverter, ConvertsToVideoRangeBt601WhateverTheSourceSays)
{
    struct Case {
        const char *name;
        FramePtr frame;
        int y, cb, cr;
    };
    std::vector<Case> cases;
    // Red as BT.601 video range stores it: the values pass through unchanged.
    cases.push_back({"bt601 red", yuvFrame(AV_PIX_FMT_YUV420P, 81, 90, 240), 81, 90, 240});
    // Red as BT.709 stores it must become BT.601's red.
    FramePtr bt709 = yuvFrame(AV_PIX_FMT_YUV420P, 63, 102, 240);
    // The tag is the only difference from the untagged first case, whose values are expected to
    // pass through unchanged.
    bt709->colorspace = AVCOL_SPC_BT709;
    cases.push_back({"bt709 red", std::move(bt709), 81, 90, 240});
    // Full-range white and black land on the video-range limits.
    cases.push_back({"jpeg white", yuvFrame(AV_PIX_FMT_YUVJ420P, 255, 128, 128), 235, 128, 128});
    FramePtr fullBlack = yuvFrame(AV_PIX_FMT_YUV420P, 0, 128, 128);
    // This is the planar video format with only the range tag set to full, unlike the YUVJ format
    // used in the case above.
    fullBlack->color_range = AVCOL_RANGE_JPEG;
    cases.push_back({"full-range black", std::move(fullBlack), 16, 128, 128});
    // An RGB picture of pure red.
    FramePtr rgb = makeFrame(AV_PIX_FMT_RGB24, 16, 8);
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 16; ++x) {
            uint8_t *p = rgb->data[0] + row * rgb->linesize[0] + 3 * x;
            p[0] = 255, p[1] = 0, p[2] = 0;
        }
    cases.push_back({"rgb red", std::move(rgb), 81, 90, 240});

    FrameConverter converter;
    for (const Case &c : cases) {
        auto buffer = converter.toPixelBuffer(c.frame.get());
        ASSERT_TRUE(buffer) << c.name;
        EXPECT_EQ(buffer->width(), 16);
        EXPECT_EQ(buffer->height(), 8);
        // Each frame is a single colour, so any sample will do. This reads luma row 3, column 5.
        // Chroma row 1 with bytes 4 and 5 is the interleaved Cb, Cr pair of chroma column 2.
        const uint8_t *luma = buffer->baseAddressOfPlane(0) + 3 * buffer->bytesPerRowOfPlane(0);
        const uint8_t *chroma = buffer->baseAddressOfPlane(1) + buffer->bytesPerRowOfPlane(1);
        // A tolerance of 2 absorbs rounding in the matrix and range conversion.
        expectNear(luma[5], c.y, 2, c.name);
        expectNear(chroma[4], c.cb, 2, c.name);
        expectNear(chroma[5], c.cr, 2, c.name);
    }
}

TEST(FrameConverter, TakesBuffersFromAPoolOfTheFrameSize)
{
    FrameConverter converter;
    auto pool = video::PixelBufferPool::create(16, 8);
    auto frame = yuvFrame(AV_PIX_FMT_YUV420P, 100, 128, 128);
    auto buffer = converter.toPixelBuffer(frame.get(), pool.get());
    ASSERT_TRUE(buffer);
    // The buffer handed back is one of the pool's, and it counts as in use while it is alive.
    EXPECT_EQ(pool->buffersInUse(), 1);
}

TEST(FrameConverter, PadsAnOddPictureByRepeatingItsEdges)
{
    // A 3x3 picture is written into a 4x4 frame. Column 2 holds 200 plus the row number, so luma
    // (2, 1) is 201 and padding column 3 repeats it. Padding row 3 repeats row 2, so (3, 3) gets
    // 202.
    auto buffer = PixelBuffer::create(3, 3);
    buffer->fill(16, 128, 128);
    for (int row = 0; row < 3; ++row)
        buffer->baseAddressOfPlane(0)[row * buffer->bytesPerRowOfPlane(0) + 2] = 200 + row;
    auto frame = makeFrame(AV_PIX_FMT_YUV420P, 4, 4);
    FrameConverter converter;
    ASSERT_TRUE(converter.toEncoderFrame(*buffer, frame.get(), 3, 3));
    auto at = [&](int x, int y) { return frame->data[0][y * frame->linesize[0] + x]; };
    EXPECT_EQ(at(0, 0), 16);
    EXPECT_EQ(at(2, 1), 201);
    EXPECT_EQ(at(3, 1), 201); // the padding column repeats the last one
    EXPECT_EQ(at(3, 3), 202); // and the padding row the last row
    // The chroma filled with 128 must come through unchanged in the encoder's planar chroma.
    EXPECT_EQ(frame->data[1][frame->linesize[1] + 1], 128);
}

TEST(FrameConverter, ImagesShowTheBufferColours)
{
    auto buffer = PixelBuffer::create(8, 8);
    // The values 81, 90, 240 are video-range BT.601 red, so the image pixel must come out near
    // pure red.
    buffer->fill(81, 90, 240);
    FrameConverter converter;
    const QImage image = converter.toImage(*buffer);
    ASSERT_EQ(image.size(), QSize(8, 8));
    const QColor c = image.pixelColor(4, 4);
    EXPECT_NEAR(c.red(), 255, 3);
    EXPECT_NEAR(c.green(), 0, 3);
    EXPECT_NEAR(c.blue(), 0, 3);
}
