/*
 * Checks the numbered overlay pictures generated into frame.bundle and sticker.bundle. Frames and
 * scenes must run from 1 to a fixed last number, each with a thumbnail of matching shape and an
 * opaque edge. Stickers must be distinct 128-pixel colour emoji on a clear ground. Pictures load
 * through overlayPicture. overlayPictureExists looks at the resources folder directly, so a test
 * can prove that numbers 0 and last + 1 are absent without raising a failure.
 */
#include "platform/core/Paths.h"

#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Fills a printf pattern with n; for example, "frame.bundle/frame%03d.png" with 7 gives
// "frame.bundle/frame007.png".
QString numbered(const char *pattern, int n)
{
    return QString::asprintf(pattern, n);
}

QImage overlayPicture(const QString &name)
{
    const QString path = core::resourcePath(name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString() << " was not generated";
    // Converting to ARGB32 gives pixel() a real alpha channel whatever format the file was stored
    // in.
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

bool overlayPictureExists(const QString &name)
{
    // Tests the path directly, with no expectation attached, so it can be used to confirm that a
    // name is absent.
    return QFileInfo::exists(core::resourcesDirectory() + QLatin1Char('/') + name);
}

int solidPixels(const QImage &image)
{
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) == 255;
    return opaque;
}

} // namespace

TEST(OverlayPictures, FramesAndScenesAreNumberedFromOneWithThumbnails)
{
    struct Case {
        const char *picture;
        const char *thumbnail;
        // The highest number expected; numbering runs without gaps from 1.
        int last;
    } cases[] = {
        {"frame.bundle/frame%03d.png", "frame.bundle/frame%03d_thumb.png", 23},
        {"frame.bundle/vip%03d.png", "frame.bundle/vip%03d_thumb.png", 19},
    };
    // The frame and scene bars' photo entry.
    EXPECT_FALSE(overlayPicture(QStringLiteral("frame.bundle/photogo.png")).isNull());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture);
        // Neither zero nor one past the last may exist, so the set is exactly 1 to last.
        EXPECT_FALSE(overlayPictureExists(numbered(c.picture, 0)));
        EXPECT_FALSE(overlayPictureExists(numbered(c.picture, c.last + 1)));
        for (int n = 1; n <= c.last; ++n) {
            const QImage picture = overlayPicture(numbered(c.picture, n));
            const QImage thumbnail = overlayPicture(numbered(c.thumbnail, n));
            // Canvas pictures stay within 1280 on the long side and 720 on the short one.
            EXPECT_EQ(std::min(picture.width(), picture.height()), 720) << n;
            EXPECT_LE(std::max(picture.width(), picture.height()), 1280) << n;
            // The thumbnail's long side is 60, and its aspect ratio stays within 0.05 of the
            // picture's. For example, a 1280×720 picture has a ratio of 1.778, so a 60×34
            // thumbnail (1.765) passes.
            EXPECT_EQ(std::max(thumbnail.width(), thumbnail.height()), 60) << n;
            EXPECT_NEAR(double(thumbnail.width()) / thumbnail.height(),
                double(picture.width()) / picture.height(), 0.05)
                << n;
            // Opaque all round the edge: the video shows only through the inside.
            for (QPoint corner :
                {QPoint(0, 0), QPoint(picture.width() - 1, 0), QPoint(0, picture.height() - 1),
                    QPoint(picture.width() - 1, picture.height() - 1)})
                EXPECT_EQ(qAlpha(picture.pixel(corner)), 255) << n;
        }
    }
}

TEST(OverlayPictures, StickersAreColourEmojiOnAClearGround)
{
    // Stickers run from 1 to 131: neither 0 nor 132 may exist.
    EXPECT_FALSE(overlayPictureExists(QStringLiteral("sticker.bundle/icon000.png")));
    EXPECT_FALSE(overlayPicture(QStringLiteral("sticker.bundle/photogo.png")).isNull());
    EXPECT_FALSE(overlayPictureExists(QStringLiteral("sticker.bundle/icon132.png")));
    // Starts as a null image, so the first sticker always differs from it. Each sticker is
    // compared only with the one just before it.
    QImage previous;
    for (int n = 1; n <= 131; ++n) {
        const QImage sticker = overlayPicture(numbered("sticker.bundle/icon%03d.png", n));
        // Fatal on a wrong size, because the fixed reads below go up to (127, 127).
        ASSERT_EQ(sticker.size(), QSize(128, 128)) << n;
        EXPECT_EQ(qAlpha(sticker.pixel(0, 0)), 0) << n;
        EXPECT_EQ(qAlpha(sticker.pixel(127, 127)), 0) << n;
        // A drawn glyph, not an empty box: at least a tenth of the square is solid.
        EXPECT_GT(solidPixels(sticker), 128 * 128 / 10) << n;
        // A colour picture, not a one-colour outline glyph of a fallback font.
        QSet<QRgb> colours;
        // Only fully opaque pixels are gathered, so antialiased edges do not add colours.
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                if (qAlpha(sticker.pixel(x, y)) == 255)
                    colours.insert(sticker.pixel(x, y));
        EXPECT_GT(colours.size(), 20) << n << " is not drawn in colour";
        EXPECT_NE(sticker, previous) << n << " repeats the sticker before it";
        previous = sticker;
    }
}
