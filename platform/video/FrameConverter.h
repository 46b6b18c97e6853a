#pragma once

#include "platform/video/PixelBuffer.h"
#include "platform/video/PixelBufferPool.h"

#include <QImage>
#include <memory>

struct AVFrame;
struct SwsContext;

namespace video {

// Converts decoded frames of any format into video-range BT.601 NV12 pixel buffers, and pixel
// buffers into an encoder's input frames. Colour range and matrix are always set explicitly:
// a frame that does not name its matrix is read as BT.601 and one that does not name its
// range as video range, as FFmpeg's own tools read them. One converter per thread; it keeps
// its scaler between calls of the same geometry.
class FrameConverter {
public:
    FrameConverter();
    ~FrameConverter();
    FrameConverter(const FrameConverter &) = delete;
    FrameConverter &operator=(const FrameConverter &) = delete;

    // The frame as a new buffer of its own size, taken from `pool` when the pool has that size.
    // Null when the frame cannot be converted (the reason is logged).
    std::shared_ptr<PixelBuffer> toPixelBuffer(
        const AVFrame *frame, PixelBufferPool *pool = nullptr);

    // Writes `buffer` into `frame`, whose format (NV12 or YUV420P), width, height and planes
    // the caller has set up: the picture is scaled to `contentWidth` x `contentHeight` at the
    // top left and the rest of the frame repeats the last column and row, which is how an odd
    // picture is padded to the even size an encoder needs. Zero content sizes mean the frame's.
    bool toEncoderFrame(
        const PixelBuffer &buffer, AVFrame *frame, int contentWidth = 0, int contentHeight = 0);

    // Scales `source` into the whole of `destination`.
    bool scale(const PixelBuffer &source, PixelBuffer &destination);

    // The buffer as an RGB picture (QImage::Format_RGB32) of `width` x `height` (zero: the
    // buffer's size), read as BT.601 video range; a null image when the conversion fails.
    QImage toImage(const PixelBuffer &buffer, int width = 0, int height = 0);
    // What a composed frame shows: the picture a compositor made for a screen (shared, not
    // copied), otherwise the planes converted as toImage() does, scaled to `size` on the way
    // (empty: the buffer's size).
    QImage shownPicture(const PixelBuffer &buffer, QSize size = {});

private:
    SwsContext *scalerFor(int srcW, int srcH, int srcFormat, int srcSpace, int srcRange, int dstW,
        int dstH, int dstFormat);

    SwsContext *m_scaler = nullptr;
};

} // namespace video
