/*
 * Checks ApplyMaskToImage using one-colour pictures. The mask's red level scales every
 * premultiplied channel of the canvas, alpha included, so white keeps the pixel and black clears
 * it. A mask of another size, or an empty mask, gives the canvas back unchanged.
 */
#include "canvas/ApplyMaskToImage.h"

#include <gtest/gtest.h>

namespace {

QImage filled(const QColor &colour, QSize size = {4, 2})
{
    QImage picture(size, QImage::Format_RGBA8888_Premultiplied);
    picture.fill(colour);
    return picture;
}

QRgb pixelOf(const QImage &picture, int x = 0, int y = 0)
{
    // Results are converted to the premultiplied format before reading, so a result in any format
    // compares channel by channel.
    return picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied).pixel(x, y);
}

} // namespace

TEST(ApplyMaskToImage, WhiteKeepsBlackClearsGreyScalesThePremultipliedPixel)
{
    const QImage canvas = filled(QColor(200, 100, 50));
    // The mask's red sets the factor. For example, red 51 turns 200 into 200*51/255 = 40, with
    // alpha 51.
    const struct {
        QColor mask;
        QRgb result;
    } cases[] = {
        {Qt::white, qRgba(200, 100, 50, 255)},
        {Qt::black, qRgba(0, 0, 0, 0)},
        {QColor(51, 0, 0), qRgba(200 * 51 / 255, 100 * 51 / 255, 50 * 51 / 255, 51)},
        {QColor(128, 255, 255), qRgba(200 * 128 / 255, 100 * 128 / 255, 50 * 128 / 255, 128)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mask.name().toStdString());
        const QImage result = ApplyMaskToImage(canvas, filled(c.mask));
        EXPECT_EQ(result.size(), canvas.size());
        // Reads the far corner of the 4x2 picture rather than the origin.
        const QRgb p = pixelOf(result, 3, 1);
        EXPECT_EQ(qRed(p), qRed(c.result));
        EXPECT_EQ(qGreen(p), qGreen(c.result));
        EXPECT_EQ(qBlue(p), qBlue(c.result));
        EXPECT_EQ(qAlpha(p), qAlpha(c.result));
    }
}

TEST(ApplyMaskToImage, AMaskOfAnotherSizeLeavesThePicture)
{
    const QImage canvas = filled(QColor(200, 100, 50));
    // A 4x3 black mask would clear everything if it were applied, so equality shows it was
    // ignored.
    EXPECT_EQ(ApplyMaskToImage(canvas, filled(Qt::black, {4, 3})), canvas);
    EXPECT_EQ(ApplyMaskToImage(canvas, QImage()), canvas);
}
