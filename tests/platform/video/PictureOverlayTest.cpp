/*
 * Checks that a picture overlay, built from a QImage and a target frame size, alpha-blends onto
 * video-range BT.601 pixel buffers. The picture is scaled to the target size. Blending mixes each
 * sample by the picture's alpha, leaves clear areas untouched, and refuses frames of another size.
 * An overlay whose picture is fully clear or null reports itself as empty.
 */
#include "platform/video/PictureOverlay.h"
#include "platform/video/PixelBuffer.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using video::PictureOverlay;
using video::PixelBuffer;

// Video-range BT.601 samples of opaque colours.
struct Yuv {
    int y, cb, cr;
};
constexpr Yuv kBlack{16, 128, 128};
constexpr Yuv kRed{81, 90, 240};
constexpr Yuv kWhite{235, 128, 128};

std::shared_ptr<PixelBuffer> frameOf(Yuv colour, int w = 8, int h = 4)
{
    auto frame = PixelBuffer::create(w, h);
    frame->fill(uint8_t(colour.y), uint8_t(colour.cb), uint8_t(colour.cr));
    return frame;
}

Yuv sampleAt(const PixelBuffer &frame, int x, int y)
{
    // Luma is read directly. Chroma is interleaved Cb, Cr at half resolution both ways, so pixel
    // (x, y) uses chroma row y/2 and pair x/2. For example, (6, 3) reads row 1, bytes 6 and 7.
    const uint8_t *chroma = frame.baseAddressOfPlane(1) + (y / 2) * frame.bytesPerRowOfPlane(1);
    return {frame.baseAddressOfPlane(0)[y * frame.bytesPerRowOfPlane(0) + x], chroma[(x / 2) * 2],
        chroma[(x / 2) * 2 + 1]};
}

void expectNear(Yuv got, Yuv want)
{
    EXPECT_NEAR(got.y, want.y, 1);
    EXPECT_NEAR(got.cb, want.cb, 1);
    EXPECT_NEAR(got.cr, want.cr, 1);
}

} // namespace

TEST(PictureOverlay, OpaqueCoversClearShowsThroughHalfBlends)
{
    // Left half opaque red, right half clear, bottom-right quarter white at half alpha.
    QImage picture(8, 4, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, qRgba(255, 0, 0, 255));
    for (int y = 2; y < 4; ++y)
        for (int x = 4; x < 8; ++x)
            picture.setPixel(x, y, qRgba(128, 128, 128, 128));
    const PictureOverlay overlay(picture, 8, 4);
    EXPECT_FALSE(overlay.isEmpty());
    auto frame = frameOf(kBlack);
    ASSERT_TRUE(overlay.blend(*frame));
    expectNear(sampleAt(*frame, 1, 1), kRed);
    expectNear(sampleAt(*frame, 6, 0), kBlack);
    // Half white over black: half way between the two lumas.
    expectNear(sampleAt(*frame, 6, 3), {int((kWhite.y + kBlack.y) / 2.0 + 0.5), 128, 128});
}

TEST(PictureOverlay, ScaledToTheFrameAndRefusesAnotherSize)
{
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(255, 0, 0, 255));
    const PictureOverlay overlay(picture, 8, 4);
    auto frame = frameOf(kWhite);
    ASSERT_TRUE(overlay.blend(*frame));
    // A 2x2 picture scaled to 8x4 must reach the far corner (7, 3) as well.
    expectNear(sampleAt(*frame, 7, 3), kRed);

    auto other = frameOf(kWhite, 10, 4);
    EXPECT_FALSE(overlay.blend(*other));
    // A refused frame must keep its original white.
    expectNear(sampleAt(*other, 0, 0), kWhite);
}

TEST(PictureOverlay, ClearOrMissingPictureChangesNothing)
{
    QImage clear(8, 4, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    for (const QImage &picture : {clear, QImage()}) {
        const PictureOverlay overlay(picture, 8, 4);
        EXPECT_TRUE(overlay.isEmpty());
        auto frame = frameOf(kRed);
        // Only the frame is checked here, not what blend returns: the frame must stay red.
        overlay.blend(*frame);
        expectNear(sampleAt(*frame, 3, 3), kRed);
    }
}
