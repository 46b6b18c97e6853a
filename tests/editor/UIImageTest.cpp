/*
 * Tests UIImage, a picture built from a QImage bitmap with a scale and an orientation tag, against
 * known bitmaps. numbered gives each pixel a colour from its own position, so any output pixel can
 * be traced to its source, and solid gives a flat colour. pixelOf reads results back in
 * premultiplied ARGB, so RGB32 and alpha outputs compare the same way. Most tests run a table of
 * cases under SCOPED_TRACE, so a failure names its case.
 */
#include "editor/UIImage.h"

#include <gtest/gtest.h>

namespace {

// A picture whose every pixel has its own opaque colour: red = x, green = y.
QImage numbered(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 7));
    }
    return image;
}

QImage solid(
    int width, int height, QRgb colour, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

QRgb pixelOf(const UIImage &image, int x, int y)
{
    // After conversion an opaque pixel reads as its qRgb value with alpha 255, and a cleared pixel
    // reads as 0.
    return image.bitmap().convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(x, y);
}

} // namespace

TEST(UIImage, LimitSizeKeepsTheLongerSideWithinTheLimit)
{
    struct Case {
        int width;
        int height;
        UIImage::Orientation orientation;
        QSize expected;
    } cases[] = {
        {3264, 2448, UIImage::Up, {1280, 960}},
        {2448, 3264, UIImage::Up, {960, 1280}},
        {1000, 700, UIImage::Up, {1000, 700}},
        // 853 rounded down to a multiple of 4.
        {1500, 1000, UIImage::Up, {1280, 852}},
        // A photo stored sideways comes out upright.
        {3264, 2448, UIImage::Right, {960, 1280}},
        // A sliver keeps a side of at least one pixel.
        {2000, 3, UIImage::Up, {1280, 1}},
        {4000, 2, UIImage::Up, {1280, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const UIImage image(
            solid(c.width, c.height, qRgb(10, 20, 30), QImage::Format_RGB32), 1, c.orientation);
        // For example, 3264x2448 scales by 1280/3264 to 1280x960; 2000x3 gives a short side of
        // 1.92, which rounding down to a multiple of 4 would make 0, so it is kept at 1.
        const UIImage limited = image.limitSize(1280);
        EXPECT_EQ(limited.bitmap().size(), c.expected);
        EXPECT_EQ(limited.imageOrientation(), UIImage::Up);
        // Only the 1000x700 case is already within the limit; an equal cacheKey shows it comes
        // back sharing the same bitmap rather than a redrawn one.
        if (c.expected == QSize(c.width, c.height)) {
            EXPECT_EQ(limited.bitmap().cacheKey(), image.bitmap().cacheKey());
        }
    }
}

TEST(UIImage, ScaleToFitSizeGivesAHalfSizePictureAtScaleTwo)
{
    const UIImage wide(solid(1920, 1080, qRgb(200, 100, 50), QImage::Format_RGB32));
    // The longer side gets 88 pixels and the shorter 1080 * 88 / 1920 = 49.5, which comes out as
    // 49; at scale two that is 44 by 24.5 points.
    const UIImage fitted = wide.scaleToFitSize({88, 88});
    EXPECT_EQ(fitted.bitmap().size(), QSize(88, 49));
    EXPECT_EQ(fitted.scale(), 2);
    EXPECT_DOUBLE_EQ(fitted.size().width, 44);
    EXPECT_DOUBLE_EQ(fitted.size().height, 24.5);
    EXPECT_EQ(pixelOf(fitted, 44, 24), qRgb(200, 100, 50));

    const UIImage tall(solid(1080, 1920, qRgb(1, 2, 3), QImage::Format_RGB32));
    EXPECT_EQ(tall.scaleToFitSize({88, 88}).bitmap().size(), QSize(49, 88));

    EXPECT_TRUE(UIImage().scaleToFitSize({88, 88}).isEmpty());
    EXPECT_TRUE(wide.scaleToFitSize({0, 0}).isEmpty());
}

TEST(UIImage, ColorAtPixelSamplesThePixelUnderThePoint)
{
    QImage bitmap = numbered(10, 8, QImage::Format_ARGB32_Premultiplied);
    bitmap.setPixel(2, 2, qRgba(100, 0, 0, 128));
    const UIImage image(bitmap);
    // A point is sampled in the pixel it falls in, so 5.7, 3.2 reads pixel (5, 3); on this 10x8
    // bitmap x = 10, y = 8 or any negative coordinate is outside and gives no colour.
    struct Case {
        double x;
        double y;
        std::optional<QRgb> expected;
    } cases[] = {
        {5.7, 3.2, qRgb(5, 3, 7)},
        {5, 0.5, qRgb(5, 0, 7)},
        {0, 0, qRgb(0, 0, 7)},
        {9.99, 7.99, qRgb(9, 7, 7)},
        {2.5, 2.5, qRgba(100, 0, 0, 128)},
        {10, 0, std::nullopt},
        {0, 8, std::nullopt},
        {-0.1, 3, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        const std::optional<QColor> colour = image.colorAtPixel({c.x, c.y});
        // ASSERT stops the case before *c.expected is read when a colour comes back where none was
        // expected.
        ASSERT_EQ(colour.has_value(), c.expected.has_value());
        if (colour) {
            // Channels come back as stored: premultiplied.
            const QRgb e = *c.expected;
            EXPECT_NEAR(colour->redF(), qRed(e) / 255.0, 1e-6);
            EXPECT_NEAR(colour->greenF(), qGreen(e) / 255.0, 1e-6);
            EXPECT_NEAR(colour->blueF(), qBlue(e) / 255.0, 1e-6);
            EXPECT_NEAR(colour->alphaF(), qAlpha(e) / 255.0, 1e-6);
        }
    }
}

TEST(UIImage, MaskRectClearsTheCornerSeenFromTheTop)
{
    const UIImage image(solid(30, 20, qRgb(9, 9, 9)));
    // The rectangle is measured from the top-left: 0, 0, 10, 10 clears pixels 0 to 9 on both axes
    // to fully transparent and leaves row 10 and column 10 alone.
    const UIImage masked = image.maskRect(0, 0, 10, 10);
    EXPECT_EQ(pixelOf(masked, 0, 0), 0u);
    EXPECT_EQ(pixelOf(masked, 9, 9), 0u);
    EXPECT_EQ(pixelOf(masked, 10, 0), qRgb(9, 9, 9));
    EXPECT_EQ(pixelOf(masked, 0, 10), qRgb(9, 9, 9));
}

TEST(UIImage, OrientationTableTurnsEveryTagUpright)
{
    // For each tag: where the upright pixel (x, y) comes from in the 3 x 2 stored bitmap.
    const int sw = 3;
    const int sh = 2;
    // Each source lambda maps an upright pixel back to its stored position; for Down, upright (0,
    // 0) reads stored (2, 1), the opposite corner.
    struct Case {
        UIImage::Orientation orientation;
        std::function<QPoint(int x, int y)> source;
    } cases[] = {
        {UIImage::Down, [](int x, int y) { return QPoint(sw - 1 - x, sh - 1 - y); }},
        {UIImage::Left, [](int x, int y) { return QPoint(sw - 1 - y, x); }},
        {UIImage::Right, [](int x, int y) { return QPoint(y, sh - 1 - x); }},
        {UIImage::UpMirrored, [](int x, int y) { return QPoint(sw - 1 - x, y); }},
        {UIImage::DownMirrored, [](int x, int y) { return QPoint(x, sh - 1 - y); }},
        {UIImage::LeftMirrored, [](int x, int y) { return QPoint(y, x); }},
        {UIImage::RightMirrored, [](int x, int y) { return QPoint(sw - 1 - y, sh - 1 - x); }},
    };
    const QImage stored = numbered(sw, sh);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << int(c.orientation));
        const UIImage image(stored, 1, c.orientation);
        for (const UIImage &upright : {image.fixOrientation(), UIImage::fixrotation(image)}) {
            EXPECT_EQ(upright.imageOrientation(), UIImage::Up);
            const QSize size = upright.bitmap().size();
            // This expectation relies on the enum's order: from Left on, every tag except the two
            // mirrored up and down ones swaps the sides, so the 3x2 bitmap comes out 2x3.
            ASSERT_EQ(size,
                c.orientation >= UIImage::Left && c.orientation != UIImage::UpMirrored
                        && c.orientation != UIImage::DownMirrored
                    ? QSize(sh, sw)
                    : QSize(sw, sh));
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    const QPoint from = c.source(x, y);
                    // Since every stored pixel has its own colour, a match proves this pixel came
                    // from that exact source position.
                    EXPECT_EQ(pixelOf(upright, x, y), stored.pixel(from)) << x << "," << y;
                }
            }
        }
    }
    // An upright picture comes back as it is.
    const UIImage up(stored, 2);
    // The same cacheKey shows that fixOrientation returns an Up bitmap without redrawing it.
    EXPECT_EQ(up.fixOrientation().bitmap().cacheKey(), stored.cacheKey());
    EXPECT_EQ(UIImage::fixrotation(up).scale(), 2);
}

TEST(UIImage, SidewaysPhotoComesBackUpright)
{
    const UIImage photo(solid(3264, 2448, qRgb(1, 2, 3), QImage::Format_RGB32), 1, UIImage::Right);
    EXPECT_EQ(photo.size().width, 2448);
    EXPECT_EQ(photo.fixOrientation().bitmap().size(), QSize(2448, 3264));
}

TEST(UIImage, RotatedPixelsStayOpaqueOnlyWhenTheRectangleIsCovered)
{
    const UIImage opaque(solid(10, 10, qRgb(40, 50, 60), QImage::Format_RGB32));
    const UIImage withAlpha(solid(10, 10, qRgba(40, 50, 60, 255)));
    // (1.4, 1.4, 8.6, 8.4) ends at 10.0 and 9.8, inside the 10x10 bitmap, so the result stays
    // opaque; (2, 2, 9, 9) reaches 11 and (-1, 0, 5, 5) starts outside, so part of the rectangle
    // is uncovered; an empty rectangle or a source with an alpha channel also gives alpha.
    struct Case {
        const UIImage *source;
        double x, y, w, h;
        bool expectOpaque;
    } cases[] = {
        {&opaque, 1, 1, 8, 8, true},
        {&opaque, 0, 0, 10, 10, true},
        {&opaque, 1.4, 1.4, 8.6, 8.4, true},
        {&opaque, 2, 2, 9, 9, false},
        {&opaque, -1, 0, 5, 5, false},
        {&opaque, 3, 3, 0, 0, false},
        {&withAlpha, 1, 1, 8, 8, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        const UIImage rotated = c.source->rotateImagePixelsSpecial_rect(0, c.x, c.y, c.w, c.h);
        EXPECT_EQ(!rotated.hasAlpha(), c.expectOpaque);
        EXPECT_EQ(rotated.bitmap().size(), QSize(10, 10));
    }
}

TEST(UIImage, PositiveAngleTurnsCounterClockwise)
{
    QImage bitmap = solid(4, 4, qRgb(0, 0, 255));
    bitmap.setPixel(0, 0, qRgb(255, 0, 0));
    const UIImage rotated
        = UIImage(bitmap, 2, UIImage::Down).rotateImagePixelsSpecial_rect(M_PI / 2, 0, 0, 4, 4);
    // A quarter turn counter-clockwise moves the stored top-left red pixel to the bottom-left, (0,
    // 3), while the scale and the Down tag pass through unchanged.
    EXPECT_EQ(pixelOf(rotated, 0, 3), qRgb(255, 0, 0));
    EXPECT_EQ(rotated.scale(), 2);
    EXPECT_EQ(rotated.imageOrientation(), UIImage::Down);
}

TEST(UIImage, HighQualityScalingKeepsColourAndAlphaKind)
{
    const UIImage opaque(solid(40, 30, qRgb(200, 10, 90), QImage::Format_RGB32));
    const UIImage scaled = opaque.vImageScaledImage({20, 16});
    ASSERT_EQ(scaled.bitmap().size(), QSize(20, 16));
    EXPECT_EQ(scaled.scale(), 2);
    EXPECT_FALSE(scaled.hasAlpha());
    EXPECT_EQ(pixelOf(scaled, 10, 8), qRgb(200, 10, 90));

    const UIImage translucent(solid(8, 8, qRgba(50, 50, 50, 100)));
    const UIImage bigger = translucent.vImageScaledImage({16, 16});
    EXPECT_TRUE(bigger.hasAlpha());
    // Alpha 100 at the centre shows that enlarging keeps the translucency instead of flattening it
    // to opaque.
    EXPECT_EQ(qAlpha(pixelOf(bigger, 8, 8)), 100);

    // Failure gives no picture.
    EXPECT_TRUE(opaque.vImageScaledImage({0, 10}).isEmpty());
    EXPECT_TRUE(UIImage().vImageScaledImage({10, 10}).isEmpty());
}

TEST(UIImage, ColourHelpers)
{
    const UIImage flat = UIImage::imageWithColor_ss(QColor(1, 2, 3), {5, 4});
    EXPECT_EQ(flat.bitmap().size(), QSize(5, 4));
    EXPECT_EQ(pixelOf(flat, 4, 3), qRgb(1, 2, 3));

    // A colour of 0 makes every pixel transparent, so only column 0 is opaque and the helpers
    // below see a one-column shape.
    QImage half = solid(4, 4, 0);
    for (int y = 0; y < 4; ++y)
        half.setPixel(0, y, qRgb(9, 9, 9));
    const UIImage base(solid(8, 8, qRgb(100, 100, 100)));
    const UIImage over = base.imageWithImage(UIImage(half));
    // The overlay is stretched to the receiver: its first column lands on the left edge.
    EXPECT_EQ(pixelOf(over, 0, 5), qRgb(9, 9, 9));
    EXPECT_EQ(pixelOf(over, 5, 5), qRgb(100, 100, 100));

    // The opaque column takes the colour while transparent (2, 0) stays 0, so the source's alpha
    // decides where the colour goes.
    const UIImage shape = UIImage(half).imageWithColor(QColor(255, 0, 0));
    EXPECT_EQ(pixelOf(shape, 0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(pixelOf(shape, 2, 0), 0u);
    EXPECT_EQ(pixelOf(UIImage(half).imageWithTintColor(QColor(0, 255, 0)), 0, 1), qRgb(0, 255, 0));
}

TEST(UIImage, ResizeAndCropPutsTheCutOutOnAColouredCanvas)
{
    QImage picture = solid(20, 20, qRgb(0, 0, 255));
    picture.setPixel(19, 19, qRgb(0, 255, 0));
    const UIImage image(picture);
    // orgRect takes the top-left 10x10 of the source, which leaves out the green pixel at (19,
    // 19), and places it in the 20x20 dstRect at (10, 10) on a red 100x50 canvas; (20, 20) lands
    // inside that rect and shows blue, while (5, 5) and (40, 20) lie outside and show red.
    const UIImage composed = image.resizeAndcrop_dstRect_orgRect_color(
        {100, 50}, core::Rect(10, 10, 20, 20), core::Rect(0, 0, 10, 10), QColor(255, 0, 0));
    EXPECT_EQ(composed.bitmap().size(), QSize(100, 50));
    EXPECT_EQ(pixelOf(composed, 5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(pixelOf(composed, 20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(pixelOf(composed, 40, 20), qRgb(255, 0, 0));

    // A rect from 15 to 25 on the 20x20 picture is clipped to 5x5, whose last pixel is the green
    // corner; a rect wholly outside the picture gives an empty image.
    const UIImage cropped = image.cropImage(core::Rect(15, 15, 10, 10));
    EXPECT_EQ(cropped.bitmap().size(), QSize(5, 5));
    EXPECT_EQ(pixelOf(cropped, 4, 4), qRgb(0, 255, 0));
    EXPECT_TRUE(image.cropImage(core::Rect(30, 30, 5, 5)).isEmpty());
}
