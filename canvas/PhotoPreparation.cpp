#include "canvas/PhotoPreparation.h"

#include "editor/UIImage.h"
#include "engine/RgbaBuffer.h"
#include "platform/core/Paths.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

bool hasAlpha(const QImage &picture)
{
    RGBABuffer buffer;
    if (ImageToRGBABuffer(picture, &buffer, 0) != 0)
        return false;
    const std::size_t count = std::size_t(buffer.width) * std::size_t(buffer.height);
    const bool found = std::any_of(
        buffer.data, buffer.data + count, [](uint32_t entry) { return entryAlpha(entry) < 250; });
    std::free(buffer.data);
    return found;
}

QImage fillImage(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const int side = std::min(picture.width(), picture.height());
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

// Rounded toward zero to an even number, after truncation.
int evenDown(double x)
{
    return int(x) / 2 * 2;
}

// The shapes the photo tools cut with.
constexpr int kSceneShape = 2;
constexpr int kLogoShape = 3;

} // namespace

QImage makeShapeMask(int shape, core::Size size, double scale)
{
    const QString path = core::resourcePath(QString::asprintf("SH%03d.png", shape));
    const UIImage picture = path.isEmpty() ? UIImage() : UIImage::imageWithContentsOfFile(path);
    if (picture.isEmpty())
        return {};
    const double mw = evenDown(size.width * scale);
    const double mh = evenDown(size.height * scale);
    const UIImage scaled = picture.vImageScaledImage({mw, mh});
    return scaled
        .resizeAndcrop_dstRect_orgRect_color(size,
            core::Rect((size.width - mw) / 2, (size.height - mh) / 2, mw, mh),
            core::Rect(0, 0, mw, mh), Qt::white)
        .bitmap();
}

QImage ApplyMaskToImage(const QImage &picture, const QImage &mask)
{
    if (picture.size() != mask.size())
        return picture;
    RGBABuffer pixels;
    RGBABuffer masks;
    if (ImageToRGBABuffer(picture, &pixels, 0) != 0)
        return picture;
    if (ImageToRGBABuffer(mask, &masks, 0) != 0) {
        std::free(pixels.data);
        return picture;
    }
    const std::size_t count = std::size_t(pixels.width) * std::size_t(pixels.height);
    for (std::size_t i = 0; i < count; ++i) {
        const int m = entryRed(masks.data[i]);
        const uint32_t p = pixels.data[i];
        if (m == 255)
            continue;
        pixels.data[i] = m == 0 ? 0
                                : rgbaEntry(m * entryRed(p) / 255, m * entryGreen(p) / 255,
                                    m * entryBlue(p) / 255, m * entryAlpha(p) / 255);
    }
    std::free(masks.data);
    return RGBABufferToImage(pixels, 0, 1);
}

QImage fiximage(const QImage &photo)
{
    if (photo.isNull() || hasAlpha(photo))
        return photo;
    const QImage square = fillImage(photo);
    QImage mask = makeShapeMask(kLogoShape, {double(square.width()), double(square.height())}, 1.0);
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
    const QImage mask
        = makeShapeMask(kSceneShape, {double(limited.width()), double(limited.height())}, 1.0);
    return ApplyMaskToImage(limited, mask);
}
