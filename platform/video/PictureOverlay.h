#pragma once

#include "platform/video/PixelBuffer.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace video {

// A picture with transparency laid over NV12 frames, as a video composition's overlay
// layers are burnt into exported frames: made once for a frame size, then blended into each
// frame in place. The picture's colours are taken as BT.601 video range, as the frames are.
// Any thread; blending reads nothing but the overlay and the frame.
class PictureOverlay {
public:
    // The overlay of `picture` (scaled to `width` x `height` when its size differs); an empty
    // overlay for a null picture.
    PictureOverlay(const QImage &picture, int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Whether the overlay covers nothing (a null or wholly clear picture).
    bool isEmpty() const { return m_empty; }

    // Lays the overlay over `frame`, which must be of the overlay's size (a frame of another
    // size is left as it is); false then.
    bool blend(PixelBuffer &frame) const;

private:
    // Per sample, in 1/256 steps: the overlay's premultiplied contribution and how much of the
    // frame shows through (256: all of it).
    struct Sample {
        uint16_t contribution;
        uint16_t through;
    };

    int m_width = 0;
    int m_height = 0;
    bool m_empty = true;
    std::vector<Sample> m_luma;
    std::vector<Sample> m_cb;
    std::vector<Sample> m_cr;
};

} // namespace video
