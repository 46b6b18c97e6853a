/*
 * Scans a picture's alpha, row by row, for the box around its see-through pixels.
 */
#include "canvas/WindowScan.h"

#include "engine/RgbaBuffer.h"

#include <algorithm>
#include <cstdlib>

core::Rect scanAlphaWindow(const QImage &picture)
{
    RGBABuffer buffer;
    // When conversion fails, the whole picture serves as the window.
    if (ImageToRGBABuffer(picture, &buffer, 0) != 0)
        return core::Rect(0, 0, picture.width(), picture.height());
    const int width = buffer.width;
    const int height = buffer.height;
    // The minimums start at the far edge and the maximums at 0, so the first see-through pixel
    // sets all four.
    int minx = width - 1;
    int maxx = 0;
    int miny = height - 1;
    int maxy = 0;
    for (int y = 0; y < height; ++y) {
        const uint32_t *row = buffer.data + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            // 254 and 255 count as opaque, so a nearly solid edge does not open the window.
            if (entryAlpha(row[x]) >= 254)
                continue;
            minx = std::min(minx, x);
            maxx = std::max(maxx, x);
            miny = std::min(miny, y);
            maxy = std::max(maxy, y);
        }
    }
    // The buffer's pixels are released with free before returning.
    std::free(buffer.data);
    // Strict comparisons mean a single pixel, row or column falls back to the whole picture. For
    // example, see-through pixels spanning x 10 to 20 and y 5 to 8 give Rect(10, 5, 10, 3).
    if (maxx > minx && maxy > miny)
        return core::Rect(minx, miny, maxx - minx, maxy - miny);
    return core::Rect(0, 0, width, height);
}
