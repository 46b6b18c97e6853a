/*
 * Turns a photo and the crop view's rectangle into the cropped picture. croppedPhoto makes the
 * photo upright and rotates it when an angle is set. It then cuts the rectangle out with crop and
 * scales the part to the forced size or to the capLongSide limit. Console lines record the photo's
 * alpha at each stage, the rectangle and the output size.
 */
#include "canvas/UIImageRWCrop.h"

#include "platform/core/ConsoleLog.h"
#include "shared/CropRectRules.h"

namespace {

// The long side a photo keeps when no size is forced.
constexpr int kLongSideCap = 2048;

QString alphaKind(const UIImage &image)
{
    // Gives 1 when the image has an alpha channel and 0 otherwise, for the console lines.
    return QString::number(image.hasAlpha() ? 1 : 0);
}

} // namespace

UIImage crop(const UIImage &image, const core::Rect &rect)
{
    // Each of the four numbers is rounded on its own, so the right edge is the rounded x plus the
    // rounded width.
    const QRect wanted(int(nearest(rect.x())), int(nearest(rect.y())), int(nearest(rect.width())),
        int(nearest(rect.height())));
    // A rectangle that reaches past the bitmap keeps the part that lies on it.
    const QRect part = wanted.intersected(image.bitmap().rect());
    if (part.isEmpty())
        return {};
    return UIImage(image.bitmap().copy(part), image.scale(), image.imageOrientation());
}

QSize capLongSide(QSize size)
{
    const int w = size.width();
    const int h = size.height();
    if (w <= kLongSideCap && h <= kLongSideCap)
        return size;
    // Example: 4000×3000 gives 2048×1536. A square 3000×3000 takes the second branch and gives
    // 2048×2048.
    if (w > h)
        return QSize(kLongSideCap, int(nearest(double(h) * kLongSideCap / w)));
    return QSize(int(nearest(double(w) * kLongSideCap / h)), kLongSideCap);
}

UIImage croppedPhoto(
    const UIImage &photo, const core::Rect &zoomRect, double angle, const QSize &forced)
{
    core::consoleLog(QStringLiteral("alpha org =%1").arg(alphaKind(photo)));
    core::consoleLog(QStringLiteral("zoomrect:(%1,%2,%3,%4)")
                         .arg(zoomRect.x(), 0, 'f', 6)
                         .arg(zoomRect.y(), 0, 'f', 6)
                         .arg(zoomRect.width(), 0, 'f', 6)
                         .arg(zoomRect.height(), 0, 'f', 6));
    UIImage upright = photo.imageOrientation() == UIImage::Up ? photo : photo.fixOrientation();
    // The rotation also receives the crop rectangle and turns opposite to `angle`. A zero angle
    // skips it.
    if (angle != 0)
        upright = upright.rotateImagePixelsSpecial_rect(
            -float(angle), zoomRect.x(), zoomRect.y(), zoomRect.width(), zoomRect.height());
    core::consoleLog(QStringLiteral("alpha 1 =%1").arg(alphaKind(upright)));
    const UIImage part = crop(upright, zoomRect);
    // A rectangle lying wholly off the rotated bitmap yields an empty picture, and no size line is
    // logged.
    if (part.isEmpty())
        return {};
    UIImage result;
    const QSize size = part.bitmap().size();
    const QSize capped = capLongSide(size);
    // A forced size wins over the cap even when it is larger than the part. A part already within
    // the cap is wrapped in a new UIImage of its bitmap without rescaling.
    if (forced.isValid() && !forced.isEmpty())
        result = part.vImageScaledImage({double(forced.width()), double(forced.height())});
    else if (capped == size)
        result = UIImage(part.bitmap());
    else
        result = part.vImageScaledImage({double(capped.width()), double(capped.height())});
    core::consoleLog(QStringLiteral("newimage size:(%1,%2)")
                         .arg(result.size().width, 0, 'f', 6)
                         .arg(result.size().height, 0, 'f', 6));
    core::consoleLog(
        QStringLiteral("alpha 2 =%1,alpha 3=%2").arg(alphaKind(part), alphaKind(result)));
    return result;
}
