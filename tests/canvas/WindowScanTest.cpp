/*
 * Tests scanAlphaWindow, which returns the bounding box of an image's see-through pixels. The
 * cases show that alpha 253 or less counts as see-through and 254 or more as opaque. The rect's
 * width and height are right minus left and bottom minus top, so a hole from x 100 to 619 gives
 * width 519. When the see-through pixels fill only one row or one column, or there are none, the
 * whole picture is returned. A null image gives an empty rect at the origin.
 */
#include "canvas/WindowScan.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// An opaque picture with the pixels of `holes` set to `alpha`.
QImage opaqueWithHoles(QSize size, std::initializer_list<QRect> holes, int alpha = 0)
{
    // ARGB32 keeps a real alpha channel, so the alpha written into each hole survives.
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(qRgba(200, 120, 40, 255));
    for (const QRect &hole : holes)
        for (int y = hole.top(); y <= hole.bottom(); ++y)
            for (int x = hole.left(); x <= hole.right(); ++x)
                picture.setPixel(x, y, qRgba(0, 0, 0, alpha));
    // The hole rectangles are inclusive, using top..bottom and left..right.
    return picture;
}

} // namespace

TEST(WindowScan, FindsTheBoundingBoxOfTheSeeThroughPixels)
{
    struct Case {
        const char *what;
        QImage picture;
        core::Rect window;
    } cases[] = {
        {"an inside spanning x 100 to 619 and y 80 to 399",
            opaqueWithHoles({720, 480}, {QRect(QPoint(100, 80), QPoint(619, 399))}),
            core::Rect(100, 80, 519, 319)},
        {"two holes open one box over both",
            opaqueWithHoles({64, 48}, {QRect(5, 6, 3, 3), QRect(40, 30, 4, 4)}),
            core::Rect(5, 6, 38, 27)},
        {"a hole touching the corners", opaqueWithHoles({20, 10}, {QRect(0, 0, 20, 10)}),
            core::Rect(0, 0, 19, 9)},
        {"alpha 253 is see-through",
            opaqueWithHoles({30, 30}, {QRect(QPoint(3, 4), QPoint(9, 12))}, 253),
            core::Rect(3, 4, 6, 8)},
        {"alpha 254 counts as opaque: the whole picture",
            opaqueWithHoles({30, 20}, {QRect(3, 4, 10, 10)}, 254), core::Rect(0, 0, 30, 20)},
        {"no see-through pixel: the whole picture", opaqueWithHoles({33, 17}, {}),
            core::Rect(0, 0, 33, 17)},
        {"a single see-through row: the whole picture",
            opaqueWithHoles({40, 30}, {QRect(2, 10, 30, 1)}), core::Rect(0, 0, 40, 30)},
        {"a single see-through column: the whole picture",
            opaqueWithHoles({40, 30}, {QRect(7, 3, 1, 20)}), core::Rect(0, 0, 40, 30)},
        {"a single see-through pixel: the whole picture",
            opaqueWithHoles({12, 12}, {QRect(5, 5, 1, 1)}), core::Rect(0, 0, 12, 12)},
        {"a null picture", QImage(), core::Rect(0, 0, 0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scanAlphaWindow(c.picture), c.window);
    }
}

// The rim, at alpha 128, counts as see-through. The box therefore grows one pixel on each side: it
// runs from 9,4 to 20,15, which gives width and height 11.
TEST(WindowScan, SoftEdgesWidenTheWindow)
{
    // A clear inside x 10 to 19, y 5 to 14, inside a half-transparent rim one pixel wide.
    QImage picture = opaqueWithHoles({40, 30}, {QRect(QPoint(9, 4), QPoint(20, 15))}, 128);
    // The clear inside is written over the rim fill, so only the one-pixel frame keeps alpha 128.
    for (int y = 5; y <= 14; ++y)
        for (int x = 10; x <= 19; ++x)
            picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    EXPECT_EQ(scanAlphaWindow(picture), core::Rect(9, 4, 11, 11));
}
