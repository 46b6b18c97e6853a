/*
 * Checks scanAlphaWindow against each bundled frame (frame001 to frame023) and scene (vip001 to
 * vip019), using an independent flood fill. The scan's rectangle must differ from the whole
 * picture, and its middle must be see-through. The four-neighbour region grown from that middle
 * must have the same box, cover over an eighth of the picture, and stay off every edge. It must
 * also take in every see-through pixel. One visited vector is filled by floodFrom and then reread
 * by the stray count, so the fill must run first.
 */
#include "canvas/WindowScan.h"
#include "platform/core/Paths.h"

#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace {

bool seeThrough(const QImage &picture, int x, int y)
{
    // Alpha 254 and 255 both count as solid; anything lower counts as see-through.
    return qAlpha(picture.pixel(x, y)) < 254;
}

// The see-through pixels reached from `start` through their four neighbours, and their box
// in the scan's terms (extreme coordinates, differences as the size).
struct Region {
    int pixels = 0;
    // Holds the inclusive minimum and maximum corners; a QRect built from two points is one pixel
    // wider and taller than their difference.
    QRect extremes;
};

Region floodFrom(const QImage &picture, QPoint start, std::vector<bool> &visited)
{
    Region region;
    // Seeding the extremes with start makes a one-pixel region's box that very pixel.
    int minx = start.x(), maxx = start.x(), miny = start.y(), maxy = start.y();
    std::vector<QPoint> pending{start};
    // start is marked and counted without a see-through check; the caller asserts that the start
    // is see-through before calling.
    visited[std::size_t(start.y() * picture.width() + start.x())] = true;
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        ++region.pixels;
        minx = std::min(minx, p.x());
        maxx = std::max(maxx, p.x());
        miny = std::min(miny, p.y());
        maxy = std::max(maxy, p.y());
        // Only the four direct neighbours are followed, so see-through areas touching only
        // diagonally stay separate.
        for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint n = p + d;
            if (n.x() < 0 || n.y() < 0 || n.x() >= picture.width() || n.y() >= picture.height())
                continue;
            const std::size_t at = std::size_t(n.y() * picture.width() + n.x());
            // A pixel is marked when it is queued, not when it is popped, so no pixel is queued
            // twice and pixels counts each one once.
            if (visited[at] || !seeThrough(picture, n.x(), n.y()))
                continue;
            visited[at] = true;
            pending.push_back(n);
        }
    }
    region.extremes = QRect(QPoint(minx, miny), QPoint(maxx, maxy));
    return region;
}

} // namespace

// Every generated frame and scene has exactly one see-through area, away from the edges, and
// the scan finds that area: the video then shows through it and nowhere else.
TEST(GeneratedWindows, EachFrameAndSceneHasTheOneWindowTheScanFinds)
{
    QStringList names;
    for (int n = 1; n <= 23; ++n)
        names << QString::asprintf("frame.bundle/frame%03d.png", n);
    for (int n = 1; n <= 19; ++n)
        names << QString::asprintf("frame.bundle/vip%03d.png", n);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QImage picture
            = QImage(core::resourcePath(name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(picture.isNull());
        const core::Rect window = scanAlphaWindow(picture);
        // The whole picture's rectangle is what the scan returns when it finds no window.
        ASSERT_NE(window, core::Rect(0, 0, picture.width(), picture.height())) << "no window found";
        const QPoint centre(int(window.midX()), int(window.midY()));
        ASSERT_TRUE(seeThrough(picture, centre.x(), centre.y())) << "the window's middle is solid";

        std::vector<bool> visited(std::size_t(picture.width() * picture.height()), false);
        const Region region = floodFrom(picture, centre, visited);
        // The scan's width is maxX − minX, one less than the QRect's: columns 10 to 19 give a
        // QRect width of 10 but a scan width of 9.
        EXPECT_EQ(core::Rect(region.extremes.x(), region.extremes.y(), region.extremes.width() - 1,
                      region.extremes.height() - 1),
            window);
        EXPECT_GT(region.pixels, picture.width() * picture.height() / 8) << "a tiny window";
        EXPECT_GT(window.x(), 0);
        EXPECT_GT(window.y(), 0);
        // maxX below width − 1 leaves the last column solid; the same holds for maxY and the last
        // row.
        EXPECT_LT(window.maxX(), picture.width() - 1);
        EXPECT_LT(window.maxY(), picture.height() - 1);
        // Any see-through pixel left unvisited belongs to a second see-through area.
        int stray = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                stray
                    += seeThrough(picture, x, y) && !visited[std::size_t(y * picture.width() + x)];
        EXPECT_EQ(stray, 0) << "see-through pixels outside the window";
    }
}
