/*
 * Checks the icon pixel functions on small hand-built pictures, reading each result back pixel by
 * pixel in premultiplied form. Invert and both tints take their output from the red byte alone and
 * ignore the source's alpha. The disc and centring functions place the icon in the middle of a
 * larger canvas.
 */
#include "editor/IconImages.h"

#include <gtest/gtest.h>

namespace {

// A one-row picture of premultiplied pixels.
QImage row(std::initializer_list<QRgb> pixels)
{
    QImage image(int(pixels.size()), 1, QImage::Format_ARGB32_Premultiplied);
    int x = 0;
    for (QRgb pixel : pixels)
        image.setPixel(x++, 0, pixel);
    return image;
}

QRgb at(const QImage &image, int x, int y = 0)
{
    // Converting first lets the comparison hold whatever format a function returns.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(x, y);
}

} // namespace

TEST(IconImages, PixelFunctionsFollowTheRedByte)
{
    // The fourth pixel is half-transparent grey and the last is fully transparent, so the alpha
    // the functions ignore differs from the red byte they use.
    const QImage icon = row({qRgba(0, 0, 0, 255), qRgba(255, 255, 255, 255),
        qRgba(100, 10, 20, 255), qRgba(128, 128, 128, 128), qRgba(0, 0, 0, 0)});
    struct Case {
        const char *name;
        QImage result;
        QRgb expected[5];
    } cases[] = {
        {"invert", InvertIconImage(icon),
            {qRgba(255, 255, 255, 255), qRgba(0, 0, 0, 0), qRgba(155, 155, 155, 155),
                qRgba(127, 127, 127, 127), qRgba(255, 255, 255, 255)}},
        {"tint inverted", TintInvertedIconImage(icon, 52, 152, 219),
            // a = 255 - R; colour = c x a / 255, truncated.
            {qRgba(52, 152, 219, 255), qRgba(0, 0, 0, 0), qRgba(31, 92, 133, 155),
                qRgba(25, 75, 109, 127), qRgba(52, 152, 219, 255)}},
        {"tint", TintIconImage(icon, 52, 152, 219),
            {qRgba(0, 0, 0, 255), qRgba(52, 152, 219, 255), qRgba(20, 59, 85, 255),
                qRgba(26, 76, 109, 128), qRgba(0, 0, 0, 0)}},
    };
    // Invert sets alpha to 255 - R, so red 100 gives 155 and the grey's 128 gives 127; tint sets
    // colour to c x R / 255, truncated, and keeps the source alpha, so red 100 turns 52 into 20.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.result.size(), icon.size());
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(at(c.result, x), c.expected[x]) << "pixel " << x;
    }
}

TEST(IconImages, PixelFunctionsKeepTheOrientation)
{
    QImage column(1, 2, QImage::Format_ARGB32_Premultiplied);
    column.setPixel(0, 0, qRgba(0, 0, 0, 255));
    column.setPixel(0, 1, qRgba(255, 255, 255, 255));
    const QImage inverted = InvertIconImage(column);
    EXPECT_EQ(at(inverted, 0, 0), qRgba(255, 255, 255, 255));
    // Row 0 stays on top, so the picture is not flipped.
    EXPECT_EQ(at(inverted, 0, 1), qRgba(0, 0, 0, 0));
}

TEST(IconImages, NullIconGivesNullPicture)
{
    EXPECT_TRUE(InvertIconImage(QImage()).isNull());
    EXPECT_TRUE(TintIconImage(QImage(), 1, 2, 3).isNull());
}

TEST(IconImages, CircleBackedIconSitsOnAPurpleDiscAtScaleTwo)
{
    QImage icon(30, 30, QImage::Format_ARGB32_Premultiplied);
    icon.fill(qRgba(255, 165, 0, 255));
    const QImage backed = CircleBackedIconImage(icon, 70, 70, 30, 30);
    ASSERT_EQ(backed.size(), QSize(70, 70));
    EXPECT_EQ(backed.devicePixelRatio(), 2.0);
    EXPECT_EQ(backed.deviceIndependentSize(), QSizeF(35, 35));
    EXPECT_EQ(at(backed, 35, 35), qRgba(255, 165, 0, 255));
    // Inside the disc (radius 30 about the centre) but outside the icon.
    EXPECT_EQ(at(backed, 10, 35), qRgba(148, 0, 211, 255));
    // The corner lies outside the disc and stays transparent.
    EXPECT_EQ(qAlpha(at(backed, 1, 1)), 0);

    const QImage centred = CenteredIconImage(icon, 60, 60, 30, 30);
    EXPECT_EQ(at(centred, 15, 15), qRgba(255, 165, 0, 255));
    EXPECT_EQ(at(centred, 44, 44), qRgba(255, 165, 0, 255));
    // The 30-pixel icon in a 60-pixel canvas covers columns 15 to 44, so columns 14 and 45 stay
    // clear.
    EXPECT_EQ(qAlpha(at(centred, 14, 30)), 0);
    EXPECT_EQ(qAlpha(at(centred, 45, 30)), 0);
}
