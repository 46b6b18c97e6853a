/*
 * Checks two photo helpers against tables of cases. capLongSide shrinks a size so its longer side
 * is at most 2048, keeping the ratio and leaving smaller sizes alone. crop rounds a fractional
 * rectangle to whole pixels, clips it to the picture, and keeps the orientation. numberedPixels
 * writes each pixel's x and y into red and green, so a crop's top-left pixel tells where the crop
 * began.
 */
#include "canvas/UIImageRWCrop.h"

#include <gtest/gtest.h>

namespace {

TEST(CroppedPhoto, LongSideCap)
{
    struct Case {
        QSize size;
        QSize expected;
    };
    // The short side is rounded to the nearest pixel: 1000 × 2048 / 3000 = 682.67 gives 683, and
    // 2049 × 2049 comes down to exactly 2048 × 2048.
    const Case cases[] = {
        {{3000, 1000}, {2048, 683}},
        {{1000, 3000}, {683, 2048}},
        {{2048, 2048}, {2048, 2048}},
        {{4000, 3000}, {2048, 1536}},
        {{2049, 2049}, {2048, 2048}},
        {{500, 300}, {500, 300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        EXPECT_EQ(capLongSide(c.size), c.expected);
    }
}

// A picture whose every pixel tells its own position.
QImage numberedPixels(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Channels hold only 0 to 255, so a coordinate reads back faithfully only while the
        // picture stays under 256 pixels each way; the 40 × 30 picture below does.
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x, y, 0));
    }
    return picture;
}

TEST(CroppedPhoto, CropRoundsToWholePixelsAndKeepsWhatLiesOnThePicture)
{
    // The Right orientation is an arbitrary non-default value, so the check that it survives the
    // crop means something.
    const UIImage picture(numberedPixels(40, 30), 1, UIImage::Right);
    struct Case {
        const char *name;
        core::Rect rect;
        QRect expected; // of the picture's bitmap; empty: nothing
    };
    // Traces: 4.5 and 9.5 round to 5 and 10, while 4.49 rounds down to 4. A rectangle from 30 with
    // width 20 on a 40-wide picture keeps 10 columns. A rectangle from -5 keeps the 5 pixels from
    // 0.
    const Case cases[] = {
        {"whole pixels", {5, 6, 10, 8}, {5, 6, 10, 8}},
        {"halves round away from zero", {4.5, 5.5, 9.5, 7.5}, {5, 6, 10, 8}},
        {"just below a half", {4.49, 5.49, 9.49, 7.49}, {4, 5, 9, 7}},
        {"reaching past the right and bottom", {30, 20, 20, 20}, {30, 20, 10, 10}},
        {"starting before the picture", {-5, -5, 10, 10}, {0, 0, 5, 5}},
        {"entirely off the picture", {50, 50, 10, 10}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const UIImage part = crop(picture, c.rect);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(part.isEmpty());
            continue;
        }
        ASSERT_EQ(part.bitmap().size(), c.expected.size());
        // Because each pixel holds its own position, the first pixel of the part must carry the
        // expected origin's x and y.
        EXPECT_EQ(part.bitmap().pixel(0, 0), qRgb(c.expected.x(), c.expected.y(), 0));
        EXPECT_EQ(part.imageOrientation(), UIImage::Right) << "the orientation goes along";
    }
}

} // namespace
