#pragma once

#include "engine/RgbaBuffer.h"

#include <cstdint>

// The colour lookup table layout the lookup filter reads: 512 x 512 entries in 8 x 8 tiles of
// 64 x 64. Tile n (tile row x 8 + tile column) stands for blue n / 63; inside a tile the column
// stands for red and the row, from the top, for green, each level / 63.

constexpr int kLookupTableSide = 512;
constexpr int kLookupTileSide = 64;
constexpr int kLookupTilesPerRow = kLookupTableSide / kLookupTileSide;

// The byte of a level 0 to 63, rounded to nearest.
constexpr int lookupLevelByte(int level)
{
    return (level * 255 + 31) / 63;
}

// The colour the entry at (column, row) stands for, opaque.
constexpr uint32_t lookupEntryColour(int column, int row)
{
    const int tile = row / kLookupTileSide * kLookupTilesPerRow + column / kLookupTileSide;
    return rgbaEntry(lookupLevelByte(column % kLookupTileSide),
        lookupLevelByte(row % kLookupTileSide), lookupLevelByte(tile), 255);
}
