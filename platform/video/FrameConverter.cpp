/*
 * Converts between FFmpeg frames, NV12 pixel buffers and RGB images through one cached swscale
 * context. Every conversion goes through scalerFor(), which reuses or rebuilds m_scaler for the
 * given geometry and formats and then sets the colour matrix and range explicitly. Decoded frames
 * are normalised to BT.601 video-range NV12, and the other conversions read that layout back out.
 * Calls on one converter must not overlap, since they all rewrite the same context.
 */
#include "platform/video/FrameConverter.h"

#include "platform/video/VideoLog.h"

#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace video {

namespace {

// FFmpeg's matrix names mapped onto swscale's tables; anything unnamed or unknown is BT.601.
int swsSpaceOf(AVColorSpace space)
{
    switch (space) {
    // BT.2020 constant- and non-constant-luminance both map to swscale's single BT.2020 table.
    case AVCOL_SPC_BT709:
        return SWS_CS_ITU709;
    case AVCOL_SPC_FCC:
        return SWS_CS_FCC;
    case AVCOL_SPC_SMPTE240M:
        return SWS_CS_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return SWS_CS_BT2020;
    default:
        return SWS_CS_ITU601;
    }
}

// 1 for full range. The JPEG formats are full range whatever the frame says.
int fullRangeOf(const AVFrame *frame)
{
    // For example, a YUVJ420P frame tagged video range still yields 1, while a YUV420P frame with
    // an unspecified color_range yields 0.
    const auto format = static_cast<AVPixelFormat>(frame->format);
    if (format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUVJ422P
        || format == AV_PIX_FMT_YUVJ444P)
        return 1;
    // The descriptor is null for unknown formats; such a frame falls through to its color_range
    // tag.
    const AVPixFmtDescriptor *desc = av_pix_fmt_desc_get(format);
    // RGB input has no range of its own; swscale treats it as full.
    if (desc && (desc->flags & AV_PIX_FMT_FLAG_RGB))
        return 1;
    return frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
}

// swscale refuses the deprecated JPEG formats' range flag when given with them; it wants the
// plain format and an explicit full range.
AVPixelFormat plainFormatOf(AVPixelFormat format)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P:
        return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
        return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
        return AV_PIX_FMT_YUV444P;
    default:
        return format;
    }
}

// Repeats the last written column and row of a plane over the padding to its right and below.
void replicateEdges(uint8_t *plane, int stride, int contentW, int contentH, int fullW, int fullH,
    int bytesPerSample)
{
    if (contentW <= 0 || contentH <= 0)
        return;
    for (int y = 0; y < contentH; ++y) {
        uint8_t *row = plane + static_cast<size_t>(y) * stride;
        const uint8_t *last = row + (contentW - 1) * bytesPerSample;
        for (int x = contentW; x < fullW; ++x)
            std::memcpy(row + x * bytesPerSample, last, bytesPerSample);
    }
    // This runs after the column pass, so each copied row already carries its padded right edge;
    // in the other order the bottom-right corner would keep unpadded values.
    const uint8_t *lastRow = plane + static_cast<size_t>(contentH - 1) * stride;
    for (int y = contentH; y < fullH; ++y)
        std::memcpy(plane + static_cast<size_t>(y) * stride, lastRow, fullW * bytesPerSample);
}

} // namespace

FrameConverter::FrameConverter() = default;

FrameConverter::~FrameConverter()
{
    sws_freeContext(m_scaler);
}

SwsContext *FrameConverter::scalerFor(int srcW, int srcH, int srcFormat, int srcSpace, int srcRange,
    int dstW, int dstH, int dstFormat)
{
    // Bicubic only matters when the size changes; equal sizes take swscale's copy paths.
    m_scaler = sws_getCachedContext(m_scaler, srcW, srcH, static_cast<AVPixelFormat>(srcFormat),
        dstW, dstH, static_cast<AVPixelFormat>(dstFormat), SWS_BICUBIC, nullptr, nullptr, nullptr);
    // sws_getCachedContext returns the old context when every parameter matches, and otherwise
    // frees it and builds a new one. On failure it returns null, which also clears m_scaler, so
    // the next call starts afresh.
    if (!m_scaler) {
        qCWarning(lcVideo) << "cannot convert"
                           << av_get_pix_fmt_name(static_cast<AVPixelFormat>(srcFormat)) << srcW
                           << "x" << srcH << "to" << dstW << "x" << dstH;
        return nullptr;
    }
    // The output is always BT.601 video range: the matrix and range every consumer expects.
    // Where the scaler cannot convert colours it would copy them unconverted.
    if (sws_setColorspaceDetails(m_scaler, sws_getCoefficients(srcSpace), srcRange,
            sws_getCoefficients(SWS_CS_ITU601), 0, 0, 1 << 16, 1 << 16)
        < 0) {
        // Reached when the call above returns negative. Its arguments are the source table, source
        // range, destination table and destination range, then brightness, contrast and saturation
        // in 16.16 fixed point, where 1 << 16 leaves them unchanged.
        qCWarning(lcVideo) << "cannot convert the colours of"
                           << av_get_pix_fmt_name(static_cast<AVPixelFormat>(srcFormat)) << "to"
                           << av_get_pix_fmt_name(static_cast<AVPixelFormat>(dstFormat));
        return nullptr;
    }
    return m_scaler;
}

std::shared_ptr<PixelBuffer> FrameConverter::toPixelBuffer(
    const AVFrame *frame, PixelBufferPool *pool)
{
    // A negative format is AV_PIX_FMT_NONE, a frame carrying no picture.
    if (!frame || frame->width <= 0 || frame->height <= 0 || frame->format < 0)
        return nullptr;
    std::shared_ptr<PixelBuffer> buffer;
    // A pool of another size, or one whose cap is reached, falls back to a buffer with its own
    // memory.
    if (pool && pool->width() == frame->width && pool->height() == frame->height)
        buffer = pool->createPixelBuffer();
    if (!buffer)
        buffer = PixelBuffer::create(frame->width, frame->height);
    if (!buffer)
        return nullptr;

    // The YUVJ formats are passed as their plain equivalents, while fullRangeOf still reads the
    // original format, so their full range survives.
    const auto srcFormat = plainFormatOf(static_cast<AVPixelFormat>(frame->format));
    // Source and destination sizes are equal, so here the scaler converts format and colour only.
    SwsContext *scaler
        = scalerFor(frame->width, frame->height, srcFormat, swsSpaceOf(frame->colorspace),
            fullRangeOf(frame), frame->width, frame->height, AV_PIX_FMT_NV12);
    if (!scaler)
        return nullptr;
    // NV12 has two planes, luma and then interleaved Cb/Cr; the unused slots stay null.
    uint8_t *dst[4]
        = {buffer->baseAddressOfPlane(0), buffer->baseAddressOfPlane(1), nullptr, nullptr};
    int dstStride[4] = {buffer->bytesPerRowOfPlane(0), buffer->bytesPerRowOfPlane(1), 0, 0};
    const int rows
        = sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    // sws_scale returns the number of output rows written; zero or a negative error means nothing
    // usable was produced.
    if (rows <= 0) {
        qCWarning(lcVideo) << "frame conversion failed";
        return nullptr;
    }
    return buffer;
}

bool FrameConverter::toEncoderFrame(
    const PixelBuffer &buffer, AVFrame *frame, int contentWidth, int contentHeight)
{
    const auto format = static_cast<AVPixelFormat>(frame->format);
    if (format != AV_PIX_FMT_NV12 && format != AV_PIX_FMT_YUV420P)
        return false;
    // Content sizes are clamped to the frame; for example, 1279 x 719 content in a 1280 x 720
    // frame scales the buffer to 1279 x 719.
    const int cw = contentWidth > 0 ? std::min(contentWidth, frame->width) : frame->width;
    const int ch = contentHeight > 0 ? std::min(contentHeight, frame->height) : frame->height;
    // The buffer is read back as BT.601 video range, the form toPixelBuffer produces.
    SwsContext *scaler = scalerFor(
        buffer.width(), buffer.height(), AV_PIX_FMT_NV12, SWS_CS_ITU601, 0, cw, ch, format);
    if (!scaler)
        return false;
    const uint8_t *src[4]
        = {buffer.baseAddressOfPlane(0), buffer.baseAddressOfPlane(1), nullptr, nullptr};
    const int srcStride[4] = {buffer.bytesPerRowOfPlane(0), buffer.bytesPerRowOfPlane(1), 0, 0};
    if (sws_scale(scaler, src, srcStride, 0, buffer.height(), frame->data, frame->linesize) <= 0) {
        qCWarning(lcVideo) << "encoder frame conversion failed";
        return false;
    }
    if (cw == frame->width && ch == frame->height)
        return true;
    // Chroma sizes round up. With 1279 x 719 content, both the content and the frame chroma are
    // 640 x 360, so only luma gets a repeated column 1279 and row 719.
    const int ccw = (cw + 1) / 2, cch = (ch + 1) / 2;
    const int fcw = (frame->width + 1) / 2, fch = (frame->height + 1) / 2;
    replicateEdges(frame->data[0], frame->linesize[0], cw, ch, frame->width, frame->height, 1);
    if (format == AV_PIX_FMT_NV12) {
        // NV12 chroma samples are Cb/Cr pairs, so each repeated sample is two bytes; YUV420P has
        // separate one-byte Cb and Cr planes.
        replicateEdges(frame->data[1], frame->linesize[1], ccw, cch, fcw, fch, 2);
    } else {
        replicateEdges(frame->data[1], frame->linesize[1], ccw, cch, fcw, fch, 1);
        replicateEdges(frame->data[2], frame->linesize[2], ccw, cch, fcw, fch, 1);
    }
    return true;
}

bool FrameConverter::scale(const PixelBuffer &source, PixelBuffer &destination)
{
    // Equal sizes skip swscale and copy the planes row by row.
    if (source.width() == destination.width() && source.height() == destination.height())
        return destination.copyFrom(source);
    SwsContext *scaler = scalerFor(source.width(), source.height(), AV_PIX_FMT_NV12, SWS_CS_ITU601,
        0, destination.width(), destination.height(), AV_PIX_FMT_NV12);
    if (!scaler)
        return false;
    const uint8_t *src[4]
        = {source.baseAddressOfPlane(0), source.baseAddressOfPlane(1), nullptr, nullptr};
    const int srcStride[4] = {source.bytesPerRowOfPlane(0), source.bytesPerRowOfPlane(1), 0, 0};
    uint8_t *dst[4]
        = {destination.baseAddressOfPlane(0), destination.baseAddressOfPlane(1), nullptr, nullptr};
    int dstStride[4] = {destination.bytesPerRowOfPlane(0), destination.bytesPerRowOfPlane(1), 0, 0};
    return sws_scale(scaler, src, srcStride, 0, source.height(), dst, dstStride) > 0;
}

QImage FrameConverter::toImage(const PixelBuffer &buffer, int width, int height)
{
    const int w = width > 0 ? width : buffer.width();
    const int h = height > 0 ? height : buffer.height();
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // QImage's RGB32 is 0xffRRGGBB in native order: B, G, R, A bytes on little-endian machines.
    SwsContext *scaler = scalerFor(
        buffer.width(), buffer.height(), AV_PIX_FMT_NV12, SWS_CS_ITU601, 0, w, h, AV_PIX_FMT_BGRA);
    if (!scaler)
        return {};
    // This overrides the video-range destination that scalerFor set. RGB output spans the full
    // 0-255 range, so luma 16 becomes black 0 and luma 235 becomes white 255.
    if (sws_setColorspaceDetails(m_scaler, sws_getCoefficients(SWS_CS_ITU601), 0,
            sws_getCoefficients(SWS_CS_ITU601), 1, 0, 1 << 16, 1 << 16)
        < 0)
        return {};
    const uint8_t *src[4]
        = {buffer.baseAddressOfPlane(0), buffer.baseAddressOfPlane(1), nullptr, nullptr};
    const int srcStride[4] = {buffer.bytesPerRowOfPlane(0), buffer.bytesPerRowOfPlane(1), 0, 0};
    uint8_t *dst[4] = {image.bits(), nullptr, nullptr, nullptr};
    int dstStride[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    if (sws_scale(scaler, src, srcStride, 0, buffer.height(), dst, dstStride) <= 0)
        return {};
    return image;
}

QImage FrameConverter::shownPicture(const PixelBuffer &buffer, QSize size)
{
    // A set picture is returned as it is and `size` is ignored; QImage shares its data implicitly,
    // so nothing is copied.
    return buffer.picture().isNull() ? toImage(buffer, size.width(), size.height())
                                     : buffer.picture();
}

} // namespace video
