/*
 * Makes new pixel data from a UIImage. fixOrientation bakes the orientation into the bitmap and
 * keeps a paintable format. rotateImagePixelsSpecial_rect turns the pixels about their centre by
 * an angle in radians, and returns RGB32 only when a given rectangle is known to be fully covered.
 */
#include "editor/UIImage.h"

#include <QPainter>
#include <cmath>

UIImage UIImage::fixOrientation() const
{
    if (m_orientation == Up)
        return *this;
    // Indexed, 1-bit and invalid formats are replaced by premultiplied ARGB32, so the upright copy
    // has real colour and alpha channels.
    QImage::Format format = m_bitmap.format();
    if (format == QImage::Format_Invalid || format == QImage::Format_Indexed8
        || format == QImage::Format_Mono || format == QImage::Format_MonoLSB)
        format = QImage::Format_ARGB32_Premultiplied;
    return UIImage(uprightBitmap(format));
}

UIImage UIImage::rotateImagePixelsSpecial_rect(
    double angle, double x, double y, double w, double h) const
{
    const QSize pixels = pixelSize();
    // The bitmap is first redrawn onto a premultiplied canvas of the pixel size, so the turn
    // always starts from one known format.
    QImage source(pixels, QImage::Format_ARGB32_Premultiplied);
    if (source.isNull())
        return {};
    source.fill(Qt::transparent);
    {
        QPainter painter(&source);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(source.rect()), m_bitmap);
    }
    // A positive angle turns the picture counter-clockwise as seen on the screen; uncovered
    // corners stay transparent black.
    QImage rotated(pixels, QImage::Format_ARGB32_Premultiplied);
    rotated.fill(Qt::transparent);
    {
        QPainter painter(&rotated);
        painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
        const QPointF centre(pixels.width() / 2.0, pixels.height() / 2.0);
        painter.translate(centre);
        painter.rotate(-angle * 180.0 / M_PI);
        painter.translate(-centre);
        painter.drawImage(QPointF(0, 0), source);
    }
    // The rectangle is rounded to whole pixels, and R and B are exclusive edges.
    const long X = std::lround(x);
    const long Y = std::lround(y);
    const long R = X + std::lround(w);
    const long B = Y + std::lround(h);
    // The corners are read only once they are known to lie on the picture.
    auto corner = [&rotated](long cx, long cy) { return rotated.pixel(int(cx), int(cy)) != 0; };
    // The result is treated as opaque only when the rectangle is non-empty and on the picture, all
    // four of its corners are non-zero (a fully transparent premultiplied pixel is 0), and the
    // source has no alpha. For example, a 45° turn of a 200x200 picture leaves corner (0,0)
    // uncovered, so the alpha is kept.
    const bool opaque = X >= 0 && Y >= 0 && R <= pixels.width() && B <= pixels.height() && R > X
        && B > Y && corner(X, Y) && corner(X, B - 1) && corner(R - 1, B - 1) && corner(R - 1, Y)
        && !hasAlpha();
    if (opaque)
        rotated = rotated.convertToFormat(QImage::Format_RGB32);
    return UIImage(rotated, m_scale, m_orientation);
}
