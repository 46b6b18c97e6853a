/*
 * Checks each share target's generated icon at 1x and 2x. Each must be a 30-point square with a
 * clear corner, and must have the target's exact tile colour two points in from the left edge at
 * mid-height. It must also have enough pure white pixels to form a glyph. A missing icon stops the
 * test at once.
 */
#include "platform/core/Paths.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(ShareIcons, EachTargetHasAColouredTileWithAWhiteGlyph)
{
    struct Case {
        const char *name;
        QRgb tile;
    } cases[] = {
        {"vine", qRgb(0, 191, 143)},
        {"wechat", qRgb(9, 187, 7)},
        {"instagram", qRgb(193, 53, 132)},
        {"facebook", qRgb(59, 89, 152)},
        {"mail", qRgb(0, 122, 255)},
        {"library", qRgb(255, 149, 0)},
        {"more", qRgb(142, 142, 147)},
    };
    for (const Case &c : cases) {
        for (int scale : {1, 2}) {
            const QString name = QString::fromLatin1(c.name)
                + (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
            const QString path = core::resourcePath(name);
            ASSERT_FALSE(path.isEmpty()) << name.toStdString() << " was not generated";
            const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
            const int side = 30 * scale;
            ASSERT_EQ(icon.size(), QSize(side, side)) << c.name;
            // Rounded corners stay clear; the tile's edge has the target's colour.
            EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << c.name;
            // The pixel must match the tile colour exactly and be fully opaque; at 2x, the point
            // read is (4, 30).
            EXPECT_EQ(icon.pixel(2 * scale, side / 2), c.tile | 0xff000000u) << c.name;
            int white = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    white += icon.pixel(x, y) == qRgb(255, 255, 255);
            // The threshold side * side / 30 is 30 pixels at 1x and 120 at 2x.
            EXPECT_GT(white, side * side / 30) << c.name << " has no glyph";
        }
    }
}

} // namespace
