/*
 * Produces scaled, recoloured, reoriented, cropped and size-limited copies of a UIImage. Most
 * methods first get an upright bitmap through uprightBitmap or fixrotation, then draw it with
 * QPainter onto a new transparent or colour-filled canvas. vImageScaledImage instead resamples the
 * raw bitmap with libswscale's Lanczos filter and then clamps the overshoot.
 * resizedImage_interpolationQuality builds an orientation transform and passes it, with the
 * transposed flag, to the bottom-up drawing routine. A canvas that cannot be allocated makes the
 * method return an empty UIImage.
 */
#include "editor/UIImage.h"

#include "editor/BottomUpDrawing.h"
#include "editor/EditorLog.h"
#include "platform/core/QtGeometry.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libswscale/swscale.h>
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// Lets a unique_ptr free the swscale context on every return path of vImageScaledImage, including
// the early failures.
struct SwsContextDeleter {
    void operator()(SwsContext *context) const { sws_freeContext(context); }
};

// Lanczos resampling can overshoot; a colour above its alpha is not a premultiplied colour.
void clampToAlpha(QImage &image)
{
    // Keeps the premultiplied rule that no channel exceeds alpha: a pixel with alpha 200 and red
    // 210 after ringing ends with red 200.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            line[x] = qRgba(std::min(qRed(line[x]), a), std::min(qGreen(line[x]), a),
                std::min(qBlue(line[x]), a), a);
        }
    }
}

} // namespace

// Fits the upright picture inside `size` while keeping its aspect ratio. For example, 400x300 into
// 100x100 gives 100x75, and 300x400 gives 75x100. The result carries scale 2.
UIImage UIImage::scaleToFitSize(core::Size size) const
{
    const QSize source = pixelSize();
    const double sw = source.width();
    const double sh = source.height();
    // An empty source returns an empty image, which also avoids dividing by zero below.
    if (sw <= 0 || sh <= 0)
        return {};
    const double W = size.width;
    const double H = size.height;
    double w = 0;
    double h = 0;
    if (sw > sh) {
        w = W;
        h = W * sh / sw;
    } else {
        w = H * sw / sh;
        h = H;
    }
    // The first guess can overflow the other side. For example, 400x300 into 100x50 first gives
    // 100x75; the next check refits to 66.67x50, and the canvas is then truncated to 66x50.
    if (std::trunc(w) > W) {
        w = W;
        h = W * sh / sw;
    }
    if (std::trunc(h) > H) {
        h = H;
        w = H * sw / sh;
    }
    // int() truncates, so a side under one pixel gives a null canvas and an empty result.
    QImage canvas(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return {};
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(canvas.rect()), uprightBitmap(QImage::Format_ARGB32_Premultiplied));
    painter.end();
    return UIImage(canvas, 2, m_orientation);
}

// Stretches to exactly `size` with no aspect fit, using Lanczos resampling with accurate rounding.
UIImage UIImage::vImageScaledImage(core::Size size) const
{
    const int width = int(size.width);
    const int height = int(size.height);
    if (m_bitmap.isNull() || width <= 0 || height <= 0)
        return {};
    // Premultiplied ARGB32 is converted so that its bytes match the BGRA layout handed to swscale
    // for both source and destination.
    const QImage source = m_bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage destination(width, height, QImage::Format_ARGB32_Premultiplied);
    if (destination.isNull())
        return {};
    destination.fill(Qt::transparent);
    // Qt's 32-bit pixels are B, G, R, A bytes in memory on this little-endian host.
    std::unique_ptr<SwsContext, SwsContextDeleter> scaler(sws_getContext(source.width(),
        source.height(), AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_BGRA,
        SWS_LANCZOS | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr));
    if (!scaler) {
        qCWarning(lcEditor, "high-quality scaling from %dx%d to %dx%d is not available",
            source.width(), source.height(), width, height);
        return {};
    }
    const uint8_t *sourcePlanes[] = {source.constBits()};
    const int sourceStrides[] = {int(source.bytesPerLine())};
    uint8_t *destinationPlanes[] = {destination.bits()};
    const int destinationStrides[] = {int(destination.bytesPerLine())};
    // sws_scale returns the number of output rows it wrote. Any count other than the full height
    // counts as failure.
    if (sws_scale(scaler.get(), sourcePlanes, sourceStrides, 0, source.height(), destinationPlanes,
            destinationStrides)
        != height) {
        qCWarning(lcEditor, "high-quality scaling to %dx%d failed", width, height);
        return {};
    }
    clampToAlpha(destination);
    // An opaque source loses its alpha channel here, so the result reports no alpha either.
    if (!hasAlpha())
        destination = destination.convertToFormat(QImage::Format_RGB32);
    return UIImage(destination, 2);
}

// Fills a canvas of the bitmap's size with `color`, then DestinationIn keeps that colour only
// where the bitmap has coverage, scaled by its alpha. A pixel at alpha 128 becomes `color` at half
// its alpha. The result is a tinted silhouette.
UIImage UIImage::imageWithColor(const QColor &color) const
{
    QImage canvas(m_bitmap.size(), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return {};
    canvas.fill(color);
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, m_bitmap);
    painter.end();
    return UIImage(canvas, m_scale);
}

// Builds the turn for the orientation first, then the horizontal mirror. For Down, translating by
// (W,H) and rotating by pi maps a corner (0,0) to (W,H). Mirrored cases that turn a quarter flip
// across H, because the drawn rectangle's width is then the target height.
core::AffineTransform UIImage::transformForOrientation(core::Size size) const
{
    const double W = size.width;
    const double H = size.height;
    core::AffineTransform transform;
    switch (m_orientation) {
    case Down:
    case DownMirrored:
        transform = transform.translated(W, H).rotated(kPi);
        break;
    case Left:
    case LeftMirrored:
        transform = transform.translated(W, 0).rotated(kPi / 2);
        break;
    case Right:
    case RightMirrored:
        transform = transform.translated(0, H).rotated(-kPi / 2);
        break;
    default:
        break;
    }
    switch (m_orientation) {
    case UpMirrored:
    case DownMirrored:
        transform = transform.translated(W, 0).scaled(-1, 1);
        break;
    case LeftMirrored:
    case RightMirrored:
        transform = transform.translated(H, 0).scaled(-1, 1);
        break;
    default:
        break;
    }
    return transform;
}

// Derives the transform and the transposed flag from the image's own orientation, so the output is
// upright at `size`.
UIImage UIImage::resizedImage_interpolationQuality(
    core::Size size, InterpolationQuality quality) const
{
    return resizedImage_transform_drawTransposed_interpolationQuality(
        size, transformForOrientation(size), isTransposed(), quality);
}

UIImage UIImage::resizedImage_transform_drawTransposed_interpolationQuality(core::Size size,
    const core::AffineTransform &transform, bool transposed, InterpolationQuality quality) const
{
    // Fractional sizes round up, so the canvas covers every partly covered pixel.
    const int width = int(std::ceil(size.width));
    const int height = int(std::ceil(size.height));
    QImage canvas(width, height, QImage::Format_RGBA8888_Premultiplied);
    if (canvas.isNull())
        return {};
    canvas.fill(Qt::transparent);
    const core::Rect rect
        = transposed ? core::Rect(0, 0, height, width) : core::Rect(0, 0, width, height);
    // Every quality other than InterpolationNone draws smoothed; only None turns smoothing off.
    drawBottomUp(canvas, m_bitmap, rect, transform, quality != InterpolationNone);
    return UIImage(canvas);
}

UIImage UIImage::limitSize(int n) const
{
    const core::Size points = size();
    const int w = int(points.width * m_scale + 0.1);
    const int h = int(points.height * m_scale + 0.1);
    // Rounded down to a multiple of 4, but never to nothing.
    auto shorter = [](int r) { return r >= 4 ? r / 4 * 4 : std::max(r, 1); };
    // Square images take this branch. For n=1024, a 4000x3000 image becomes 1024x768 and a
    // 3000x4000 image becomes 768x1024. A short side of 2 stays 2, and 0 becomes 1.
    if (w > n && w >= h)
        return resizedImage_interpolationQuality(
            {double(n), double(shorter(n * h / w))}, InterpolationHigh);
    if (h > n && h > w)
        return resizedImage_interpolationQuality(
            {double(shorter(n * w / h)), double(n)}, InterpolationHigh);
    return *this;
}

// An image that is already Up comes back as it is. Any other orientation is baked into the pixels,
// and the scale is kept.
UIImage UIImage::fixrotation(const UIImage &image)
{
    if (image.m_orientation == Up)
        return image;
    return UIImage(image.uprightBitmap(QImage::Format_RGBA8888_Premultiplied), image.m_scale);
}

// The canvas starts as `color`, and the part of `org` that lies on the upright picture is
// stretched into `dst`. If `org` misses the picture, the result is plain colour.
UIImage UIImage::resizeAndcrop_dstRect_orgRect_color(
    core::Size size, core::Rect dst, core::Rect org, const QColor &color) const
{
    const QImage upright = fixrotation(*this).m_bitmap;
    QImage canvas(int(std::ceil(size.width)), int(std::ceil(size.height)),
        QImage::Format_RGBA8888_Premultiplied);
    if (canvas.isNull())
        return {};
    canvas.fill(color);
    // The part of the source rectangle that lies on the picture is cut out.
    const QRect cut = core::toQRectF(org).toAlignedRect().intersected(upright.rect());
    if (!cut.isEmpty()) {
        QPainter painter(&canvas);
        painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
        painter.drawImage(core::toQRectF(dst), upright.copy(cut));
    }
    return UIImage(canvas);
}

// Crops in upright pixel coordinates. A rectangle wholly off the picture gives an empty image.
UIImage UIImage::cropImage(core::Rect rect) const
{
    const QImage upright = fixrotation(*this).m_bitmap;
    const QRect cut = core::toQRectF(rect).toAlignedRect().intersected(upright.rect());
    if (cut.isEmpty())
        return {};
    return UIImage(upright.copy(cut));
}
