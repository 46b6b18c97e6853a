/*
 * Builds UIImage values from bitmaps or picture files and works out point and pixel sizes from the
 * scale and the orientation tag. uprightBitmap redraws the stored bitmap into a fresh canvas,
 * turned upright by the orientation transform.
 */
#include "editor/UIImage.h"

#include "editor/BottomUpDrawing.h"

#include <QImageIOHandler>
#include <QImageReader>

namespace {

UIImage::Orientation orientationOf(QImageIOHandler::Transformations transformation)
{
    // Each listed reader transformation maps to a tag. Any other value, including none, counts as
    // Up.
    switch (int(transformation)) {
    case QImageIOHandler::TransformationRotate180:
        return UIImage::Down;
    case QImageIOHandler::TransformationRotate270:
        return UIImage::Left;
    case QImageIOHandler::TransformationRotate90:
        return UIImage::Right;
    case QImageIOHandler::TransformationMirror:
        return UIImage::UpMirrored;
    case QImageIOHandler::TransformationFlip:
        return UIImage::DownMirrored;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return UIImage::LeftMirrored;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return UIImage::RightMirrored;
    default:
        return UIImage::Up;
    }
}

} // namespace

// A scale of zero or below becomes 1, so size() never divides by zero.
UIImage::UIImage(const QImage &bitmap, double scale, Orientation orientation)
    : m_bitmap(bitmap)
    , m_scale(scale > 0 ? scale : 1)
    , m_orientation(orientation)
{
}

UIImage UIImage::imageWithContentsOfFile(const QString &path)
{
    QImageReader reader(path);
    // Auto-transform stays off, so the bitmap is kept as stored and its turn is carried by the
    // tag.
    reader.setAutoTransform(false);
    const QImage bitmap = reader.read();
    if (bitmap.isNull())
        return {};
    return UIImage(bitmap, 1, orientationOf(reader.transformation()));
}

bool UIImage::isTransposed() const
{
    return m_orientation == Left || m_orientation == Right || m_orientation == LeftMirrored
        || m_orientation == RightMirrored;
}

core::Size UIImage::size() const
{
    const double w = m_bitmap.width() / m_scale;
    const double h = m_bitmap.height() / m_scale;
    // For example, a 400×300 bitmap at scale 2 tagged Right is 150×200 points.
    return isTransposed() ? core::Size{h, w} : core::Size{w, h};
}

QSize UIImage::pixelSize() const
{
    const core::Size points = size();
    // Multiplying back by the scale gives the bitmap's pixel counts, swapped for a quarter turn
    // and truncated toward zero.
    return {int(points.width * m_scale), int(points.height * m_scale)};
}

QImage UIImage::uprightBitmap(QImage::Format format) const
{
    const QSize pixels = pixelSize();
    QImage canvas(pixels, format);
    if (canvas.isNull())
        return {};
    canvas.fill(Qt::transparent);
    const double w = pixels.width();
    const double h = pixels.height();
    // The rectangle has the stored bitmap's shape, so its sides are swapped back when transposed.
    // The transform then turns it onto the upright canvas.
    const core::Rect rect = isTransposed() ? core::Rect(0, 0, h, w) : core::Rect(0, 0, w, h);
    drawBottomUp(canvas, m_bitmap, rect, transformForOrientation({w, h}), true);
    return canvas;
}
