/*
 * Checks generated side-screen pictures. Settings-row icons must be 29-point coloured tiles with
 * white glyphs. Marks must be white on a clear ground at their point sizes. Promotion JPEGs must
 * have fixed pixel sizes and must not be flat fills. Every picture loads through generated, which
 * flags a missing resource non-fatally and converts to ARGB32. whitePixels counts the visible
 * white pixels used by the glyph and mark checks.
 */
#include "platform/core/Paths.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage generated(const QString &name)
{
    const QString path = core::resourcePath(name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString() << " was not generated";
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

int whitePixels(const QImage &image)
{
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            white += (image.pixel(x, y) | 0xff000000u) == qRgb(255, 255, 255)
                && qAlpha(image.pixel(x, y)) > 0;
    return white;
}

TEST(SidePictures, TheSettingsRowsHaveAColouredTileWithAWhiteGlyph)
{
    struct Case {
        const char *name;
        QRgb tile;
    } cases[] = {
        {"like2", qRgb(255, 59, 48)},
        {"share2", qRgb(52, 199, 89)},
        {"email2", qRgb(52, 120, 246)},
    };
    for (const Case &c : cases) {
        for (int scale : {1, 2}) {
            const QImage icon = generated(QString::fromLatin1(c.name)
                + (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png")));
            const int side = 29 * scale;
            ASSERT_EQ(icon.size(), QSize(side, side)) << c.name;
            EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << c.name;
            EXPECT_EQ(icon.pixel(2 * scale, side / 2), c.tile | 0xff000000u) << c.name;
            // The threshold is 841/30 = 28 pixels at 1x and 3364/30 = 112 at 2x.
            EXPECT_GT(whitePixels(icon), side * side / 30) << c.name << " has no glyph";
        }
    }
}

TEST(SidePictures, MarksAreWhiteOnClear)
{
    struct Case {
        const char *name;
        int points;
    } cases[] = {{"done", 28}, {"recclose", 32}};
    for (const Case &c : cases) {
        for (int scale : {1, 2}) {
            const QImage mark = generated(QString::fromLatin1(c.name)
                + (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png")));
            ASSERT_EQ(mark.size(), QSize(c.points * scale, c.points * scale)) << c.name;
            EXPECT_EQ(qAlpha(mark.pixel(0, 0)), 0) << c.name;
            // The threshold is one sixty-fourth of the area; for example, 28×28 gives 12 pixels
            // and 32×32 gives 16.
            EXPECT_GT(whitePixels(mark), mark.width() * mark.height() / 64) << c.name;
        }
    }
}

TEST(SidePictures, ThePromotionPicturesHaveTheirSizes)
{
    struct Case {
        const char *name;
        QSize size;
    } cases[] = {
        {"cover.jpg", {1024, 500}},
        {"imagev.jpg", {600, 400}},
        {"imagev_ipad.jpg", {1200, 800}},
        {"promo_loopcast@2x.jpg", {120, 120}},
        {"promo_stillframe@2x.jpg", {120, 120}},
        {"promo_tonebook@2x.jpg", {120, 120}},
        {"promo_slowpan@2x.jpg", {120, 120}},
        {"promo_framewise@2x.jpg", {120, 120}},
    };
    for (const Case &c : cases) {
        const QImage picture = generated(QString::fromLatin1(c.name));
        // The size check is non-fatal, so the pixel comparison below still runs at the expected
        // centre.
        EXPECT_EQ(picture.size(), c.size) << c.name;
        // A picture, not a flat fill: its corners differ from its middle.
        EXPECT_NE(picture.pixel(0, 0), picture.pixel(c.size.width() / 2, c.size.height() / 2))
            << c.name;
    }
}

} // namespace
