/*
 * Recognises render transforms that only turn, flip and shift by whole pixels, and replays them as
 * direct pixel copies. of() rescales the clip-space matrix into pixel steps and a start pixel.
 * coversDestination() checks that the mapping fills the destination exactly. apply() then moves
 * each 4-byte pixel to its place.
 */
#include "engine/PixelTurn.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// `v` as a whole number, when it is one.
std::optional<int> whole(double v, double tolerance)
{
    const double rounded = std::round(v);
    if (std::abs(v - rounded) > tolerance)
        return std::nullopt;
    return int(rounded);
}

} // namespace

std::optional<PixelTurn> PixelTurn::of(
    const core::AffineTransform &t, int sourceWidth, int sourceHeight, int width, int height)
{
    if (sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0)
        return std::nullopt;
    // Destination pixels per source pixel along each source axis.
    const auto xPerColumn = whole(t.a * width / sourceWidth, 1e-6);
    const auto yPerColumn = whole(t.b * height / sourceWidth, 1e-6);
    const auto xPerRow = whole(t.c * width / sourceHeight, 1e-6);
    const auto yPerRow = whole(t.d * height / sourceHeight, 1e-6);
    if (!xPerColumn || !yPerColumn || !xPerRow || !yPerRow)
        return std::nullopt;
    // Either each source axis stays on its own destination axis, or the two axes swap, as in a
    // quarter turn. A step of -1 is a flip.
    const bool straight = std::abs(*xPerColumn) == 1 && std::abs(*yPerRow) == 1 && *yPerColumn == 0
        && *xPerRow == 0;
    const bool across = std::abs(*yPerColumn) == 1 && std::abs(*xPerRow) == 1 && *xPerColumn == 0
        && *yPerRow == 0;
    if (!straight && !across)
        return std::nullopt;
    // The centre of source pixel (0, 0) in clip space, then in destination pixels.
    const double x = 1.0 / sourceWidth - 1, y = 1.0 / sourceHeight - 1;
    // (v + 1) * width / 2 maps clip space to pixels, and the -0.5 turns a centre into an index.
    // For a 4-wide identity, x = -0.75 gives 0.5 - 0.5 = 0. The tolerance here is looser than for
    // the steps.
    const auto first = whole((t.a * x + t.c * y + t.tx + 1) * width / 2 - 0.5, 1e-3);
    const auto second = whole((t.b * x + t.d * y + t.ty + 1) * height / 2 - 0.5, 1e-3);
    if (!first || !second)
        return std::nullopt;
    PixelTurn turn;
    turn.m_sourceWidth = sourceWidth;
    turn.m_sourceHeight = sourceHeight;
    turn.m_width = width;
    turn.m_height = height;
    turn.m_x = *first;
    turn.m_y = *second;
    turn.m_xPerColumn = *xPerColumn;
    turn.m_yPerColumn = *yPerColumn;
    turn.m_xPerRow = *xPerRow;
    turn.m_yPerRow = *yPerRow;
    return turn;
}

bool PixelTurn::coversDestination() const
{
    // The counts must match for a one-to-one map to fill the destination, as with 1920x1080 turned
    // into 1080x1920. The products are taken in 64 bits.
    if (int64_t(m_sourceWidth) * m_sourceHeight != int64_t(m_width) * m_height)
        return false;
    // The source's far corner pixels; one to one, so the four corners bound every pixel.
    const int lastColumn = m_sourceWidth - 1, lastRow = m_sourceHeight - 1;
    const int xs[] = {m_x, m_x + lastColumn * m_xPerColumn, m_x + lastRow * m_xPerRow,
        m_x + lastColumn * m_xPerColumn + lastRow * m_xPerRow};
    const int ys[] = {m_y, m_y + lastColumn * m_yPerColumn, m_y + lastRow * m_yPerRow,
        m_y + lastColumn * m_yPerColumn + lastRow * m_yPerRow};
    // The bounds must be exact, which also keeps every write in apply() inside the destination.
    return *std::min_element(xs, xs + 4) == 0 && *std::max_element(xs, xs + 4) == m_width - 1
        && *std::min_element(ys, ys + 4) == 0 && *std::max_element(ys, ys + 4) == m_height - 1;
}

void PixelTurn::apply(
    const uint8_t *from, int fromBytesPerRow, uint8_t *to, int toBytesPerRow) const
{
    for (int row = 0; row < m_sourceHeight; ++row) {
        const uint8_t *source = from + size_t(row) * fromBytesPerRow;
        // Each row starts one row step further on, and the column steps then walk along it. For a
        // vertical flip of height 4, m_y = 3 and m_yPerRow = -1, so row 2 lands at y = 1.
        int x = m_x + row * m_xPerRow;
        int y = m_y + row * m_yPerRow;
        for (int column = 0; column < m_sourceWidth; ++column) {
            // This relies on coversDestination() having held, so x and y are never negative before
            // widening to size_t.
            std::memcpy(to + size_t(y) * toBytesPerRow + size_t(x) * 4, source + column * 4, 4);
            x += m_xPerColumn;
            y += m_yPerColumn;
        }
    }
}
