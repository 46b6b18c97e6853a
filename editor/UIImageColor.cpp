/*
 * Makes new images by filling, overlaying, masking and tinting on fresh premultiplied canvases,
 * and reads one pixel's colour. The receiver is never changed. Canvas sizes come from the point
 * size, truncated, except for the tint, which keeps the bitmap's pixels and scale. A canvas that
 * cannot be allocated gives an empty image.
 */
#include "editor/UIImage.h"

#include <QPainter>
#include <cmath>

UIImage UIImage::imageWithColor_ss(const QColor &color, core::Size size)
{
    // Sizes truncate, so 10.7 becomes 10. A zero width or height gives a null QImage and therefore
    // an empty image.
    QImage canvas(int(size.width), int(size.height), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return {};
    canvas.fill(color);
    return UIImage(canvas);
}

UIImage UIImage::imageWithImage(const UIImage &other) const
{
    const core::Size points = size();
    QImage canvas(int(points.width), int(points.height), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return {};
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF whole(0, 0, points.width, points.height);
    painter.drawImage(whole, m_bitmap);
    // Both bitmaps are stretched over the whole canvas whatever their own sizes, with `other`
    // blended on top.
    painter.drawImage(whole, other.m_bitmap);
    painter.end();
    return UIImage(canvas);
}

UIImage UIImage::maskRect(double x, double y, double w, double h) const
{
    const core::Size points = size();
    const int width = int(points.width);
    const int height = int(points.height);
    QImage canvas(width, height, QImage::Format_RGBA8888_Premultiplied);
    if (canvas.isNull())
        return {};
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, width, height), m_bitmap);
    // Clear mode leaves the rectangle fully transparent whatever brush is used. The rectangle is
    // in canvas pixels and is clipped to the canvas.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(QRectF(x, y, w, h), Qt::transparent);
    painter.end();
    return UIImage(canvas);
}

UIImage UIImage::imageWithTintColor_blendMode(
    const QColor &color, QPainter::CompositionMode mode) const
{
    QImage canvas(m_bitmap.size(), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return {};
    // The colour is the destination. With DestinationIn it keeps only the bitmap's alpha, so a red
    // tint over a half-transparent pixel gives red at half alpha.
    canvas.fill(color);
    QPainter painter(&canvas);
    painter.setCompositionMode(mode);
    painter.drawImage(0, 0, m_bitmap);
    // Keeps the colour only where the receiver is opaque.
    if (mode != QPainter::CompositionMode_DestinationIn) {
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, m_bitmap);
    }
    painter.end();
    return UIImage(canvas, m_scale);
}

UIImage UIImage::imageWithTintColor(const QColor &color) const
{
    return imageWithTintColor_blendMode(color, QPainter::CompositionMode_DestinationIn);
}

UIImage UIImage::imageWithGradientTintColor(const QColor &color) const
{
    return imageWithTintColor_blendMode(color, QPainter::CompositionMode_Overlay);
}

std::optional<QColor> UIImage::colorAtPixel(core::Point point) const
{
    const core::Size points = size();
    if (!core::Rect(0, 0, points.width, points.height).contains(point))
        return std::nullopt;
    // The point is truncated to its pixel, so (3.9, 0.2) samples column 3, row 0.
    const double px = std::trunc(point.x);
    const double py = std::trunc(point.y);
    const auto width = unsigned(points.width);
    const auto height = unsigned(points.height);
    // One pixel receives the square under the point of the bitmap drawn at its point size.
    QImage pixel(1, 1, QImage::Format_RGBA8888_Premultiplied);
    pixel.fill(Qt::transparent);
    QPainter painter(&pixel);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The shift puts that pixel at the 1×1 canvas origin. Source mode copies it without blending
    // it with the transparent fill.
    painter.translate(-px, -py);
    painter.drawImage(QRectF(0, 0, width, height), m_bitmap);
    painter.end();
    const uchar *bytes = pixel.constBits();
    // RGBA8888 keeps the bytes in R, G, B, A order on any platform, so they can be indexed
    // directly.
    return QColor::fromRgbF(
        bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f);
}
