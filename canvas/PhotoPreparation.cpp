/*
 * Prepares photos picked for the canvas, logo and scene tools: each is scaled down to a size
 * limit, and an opaque logo or scene picture is cut to a shape with a mask from
 * shapecanvas::makeMask applied by ApplyMaskToImage. hasAlpha decides whether a picture already
 * carries see-through pixels and is returned without a mask, and fillImage crops an opaque logo to
 * its centre square before it is masked.
 */
#include "canvas/PhotoPreparation.h"

#include "canvas/ApplyMaskToImage.h"
#include "canvas/CanvasRatios.h"
#include "canvas/ShapeCanvas.h"
#include "editor/UIImage.h"
#include "engine/RgbaBuffer.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

bool hasAlpha(const QImage &picture)
{
    RGBABuffer buffer;
    // A picture that can't be turned into a buffer counts as having no see-through pixels, so the
    // callers go on to cut a shape.
    if (ImageToRGBABuffer(picture, &buffer, 0) != 0)
        return false;
    const std::size_t count = std::size_t(buffer.width) * std::size_t(buffer.height);
    const bool found = std::any_of(
        buffer.data, buffer.data + count, [](uint32_t entry) { return entryAlpha(entry) < 250; });
    // The buffer's pixel memory is released with free once it has been scanned.
    std::free(buffer.data);
    return found;
}

QImage fillImage(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const int side = std::min(picture.width(), picture.height());
    // Example: a 400 x 300 picture gives side 300 and offset 50, so source columns 50 to 349 are
    // copied.
    const int offset = (std::max(picture.width(), picture.height()) - side) / 2;
    const bool wide = picture.width() >= picture.height();
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage(
        QPoint(0, 0), picture, QRect(wide ? offset : 0, wide ? 0 : offset, side, side));
    return square;
}

namespace {

// The shapes the photo tools cut with (shape entries, counted from 0): the heart and the star.
constexpr int kSceneShape = 1;
constexpr int kLogoShape = 2;

} // namespace

QImage prepareCanvasPhoto(const QImage &photo)
{
    const int shorter = std::min(photo.width(), photo.height());
    const int largest = largestCanvasSide();
    // Example: with a largest canvas side of 1080, a 4000 x 3000 photo scales by 0.36 to 1440 x
    // 1080; a null photo, or one whose shorter side already fits, comes back unchanged.
    if (photo.isNull() || shorter <= largest)
        return photo;
    const double scale = double(largest) / shorter;
    return photo.scaled(qRound(photo.width() * scale), qRound(photo.height() * scale),
        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage fiximage(const QImage &photo)
{
    if (photo.isNull())
        return photo;
    const QImage limited = UIImage(photo).limitSize(kLargestLogoPhotoSide).bitmap();
    if (hasAlpha(limited))
        return limited;
    const QImage square = fillImage(limited);
    QImage mask = shapecanvas::makeMask(
        {double(square.width()), double(square.height())}, 1.0f, kLogoShape);
    // A mask of another size than the square can't be applied pixel for pixel, so the square is
    // returned unmasked.
    if (mask.size() != square.size())
        return square;
    // The shape stays and its white surround is cleared: the scene's mask the other way round.
    mask.invertPixels(QImage::InvertRgb);
    return ApplyMaskToImage(square, mask);
}

QImage prepareScenePhoto(const QImage &photo)
{
    if (photo.isNull())
        return photo;
    const QImage limited = UIImage(photo).limitSize(1280).bitmap();
    if (hasAlpha(limited))
        return limited;
    // Opaque scenes get the mask stretched to the photo's own proportions rather than to a centre
    // square.
    const QImage mask = shapecanvas::makeMask(
        {double(limited.width()), double(limited.height())}, 1.0f, kSceneShape);
    return ApplyMaskToImage(limited, mask);
}
