#include "canvas/PhotoPreparation.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage opaque(QSize size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 200, 90, 255));
    return picture;
}

QImage withPixel(QImage picture, QPoint at, QRgb colour)
{
    picture.setPixel(at, colour);
    return picture;
}

// A picture whose every column (or row, for a tall one) has its own red level, so a cut can
// be told by the levels it keeps.
QImage striped(QSize size, bool byColumn)
{
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(byColumn ? x : y, 0, 0));
    return picture;
}

} // namespace

TEST(PhotoPreparation, APictureHasAlphaWhenAnyPixelIsBelow250)
{
    struct Case {
        const char *what;
        QImage picture;
        bool expected;
    } cases[] = {
        {"all opaque", opaque({40, 30}), false},
        {"one pixel at 250", withPixel(opaque({40, 30}), {39, 29}, qRgba(10, 10, 10, 250)), false},
        {"one pixel at 249", withPixel(opaque({40, 30}), {39, 29}, qRgba(10, 10, 10, 249)), true},
        {"one clear pixel in the corner", withPixel(opaque({40, 30}), {0, 0}, 0), true},
        {"a picture without an alpha channel", QImage(8, 8, QImage::Format_RGB32), false},
        {"no picture", QImage(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hasAlpha(c.picture), c.expected) << c.what;
}

TEST(PhotoPreparation, FillImageCutsTheCentreSquare)
{
    struct Case {
        const char *what;
        QImage picture;
        bool byColumn;
        int side;
        int firstLevel; // the first column (row) kept
    } cases[] = {
        {"a wide picture keeps its middle columns", striped({30, 20}, true), true, 20, 5},
        {"an odd difference rounds the offset down", striped({31, 20}, true), true, 20, 5},
        {"a tall picture keeps its middle rows", striped({20, 31}, false), false, 20, 5},
        {"a square stays whole", striped({16, 16}, true), true, 16, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage square = fillImage(c.picture).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(square.size(), QSize(c.side, c.side));
        for (int i = 0; i < c.side; ++i) {
            const QRgb pixel
                = c.byColumn ? square.pixel(i, c.side / 2) : square.pixel(c.side / 2, i);
            ASSERT_EQ(qRed(pixel), c.firstLevel + i) << i;
            ASSERT_EQ(qAlpha(pixel), 255) << i;
        }
    }
    EXPECT_TRUE(fillImage(QImage()).isNull());
}

TEST(PhotoPreparation, AnOpaqueLogoPhotoBecomesTheCentreSquareInTheLogoShape)
{
    const QImage square = fiximage(opaque({300, 200})).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(square.size(), QSize(200, 200));
    EXPECT_EQ(qAlpha(square.pixel(0, 0)), 0) << "the shape's white surround is cleared";
    EXPECT_EQ(qAlpha(square.pixel(100, 100)), 255) << "the shape itself stays";
    // A photo that brings its own outline is kept whole.
    const QImage outlined = withPixel(opaque({300, 200}), {0, 0}, qRgba(0, 0, 0, 100));
    EXPECT_EQ(fiximage(outlined), outlined);
}

TEST(PhotoPreparation, AnOpaqueScenePhotoIsLimitedAndGetsAShapedWindow)
{
    const QImage scene = prepareScenePhoto(opaque({4000, 3000}));
    ASSERT_EQ(scene.size(), QSize(1280, 960));
    EXPECT_TRUE(hasAlpha(scene)) << "a window was cut";
    const QImage argb = scene.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(argb.pixel(0, 0)), 255) << "the corners keep the photo";
    EXPECT_EQ(qAlpha(argb.pixel(640, 480)), 0) << "the middle is the window";
    // A photo with its own see-through area keeps it as the window.
    const QImage own = withPixel(opaque({400, 300}), {200, 150}, qRgba(0, 0, 0, 0));
    EXPECT_EQ(prepareScenePhoto(own), own);
}

// Large photos are brought down only as far as their use allows: a logo to 2048 on its long
// side, a canvas background until its shorter side is the longest canvas side (1280), so it
// still covers every canvas pixel for pixel; smaller ones are kept as they are.
TEST(PhotoPreparation, LargeLogoAndCanvasPhotosAreBroughtDownAsFarAsTheirUseAllows)
{
    struct Case {
        QSize photo;
        QSize logo;
        QSize canvas;
    } cases[] = {
        {{4000, 3000}, {1536, 1536}, {1707, 1280}},
        {{3000, 4000}, {1536, 1536}, {1280, 1707}},
        {{2048, 1000}, {1000, 1000}, {2048, 1000}},
        {{1000, 1280}, {1000, 1000}, {1000, 1280}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.photo.width() << " x " << c.photo.height());
        EXPECT_EQ(fiximage(opaque(c.photo)).size(), c.logo);
        EXPECT_EQ(prepareCanvasPhoto(opaque(c.photo)).size(), c.canvas);
    }
}
