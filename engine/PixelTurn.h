#pragma once

#include "platform/core/AffineTransform.h"

#include <cstdint>
#include <optional>

// Where a render transform puts each source pixel when it moves whole pixels only: at most
// quarter turns and flips, no scaling, a whole-pixel offset. The transform is in clip space, as
// the renderer draws with it: the quad from -1 to 1 spans the source's pixels and is drawn into
// the destination's.
class PixelTurn {
public:
    // The turn `transform` makes of a `sourceWidth` x `sourceHeight` picture drawn into
    // `width` x `height` pixels, or nothing when it scales or moves by part of a pixel.
    static std::optional<PixelTurn> of(const core::AffineTransform &transform, int sourceWidth,
        int sourceHeight, int width, int height);

    // True when every destination pixel receives a source pixel.
    bool coversDestination() const;
    // Copies the RGBA pixels of the source, rows `fromBytesPerRow` apart, to where the turn puts
    // them in `to`, rows `toBytesPerRow` apart. Only for a turn that covers the destination.
    void apply(const uint8_t *from, int fromBytesPerRow, uint8_t *to, int toBytesPerRow) const;

private:
    int m_sourceWidth = 0, m_sourceHeight = 0, m_width = 0, m_height = 0;
    // The destination pixel of source pixel (0, 0), and its steps per source column and row.
    int m_x = 0, m_y = 0;
    int m_xPerColumn = 0, m_yPerColumn = 0, m_xPerRow = 0, m_yPerRow = 0;
};
