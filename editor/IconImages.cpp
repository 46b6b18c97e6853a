/*
 * Recolours item-bar icons pixel by pixel through an RGBA buffer, and centres an icon on a
 * transparent canvas with or without a purple disc behind it. The three pixel functions differ
 * only in the per-entry lambda they pass to changePixels. The two canvas functions differ only in
 * the disc flag they pass to centred.
 */
#include "editor/IconImages.h"

#include "engine/RgbaBuffer.h"

#include <QPainter>
#include <functional>

namespace {

// Runs `change` over every entry of the icon's RGBA buffer; the rows go in flipped and come
// back flipped again, so the picture keeps its orientation.
QImage changePixels(const QImage &image, const std::function<uint32_t(uint32_t)> &change)
{
    RGBABuffer buffer;
    // A nonzero result means the conversion failed, and the caller then gets a null picture.
    if (ImageToRGBABuffer(image, &buffer, 1) != 0)
        return {};
    // The product is taken in size_t, so a large width times height cannot overflow int.
    const std::size_t count = std::size_t(buffer.width) * std::size_t(buffer.height);
    for (std::size_t i = 0; i < count; ++i)
        buffer.data[i] = change(buffer.data[i]);
    return RGBABufferToImage(buffer, 1, 1);
}

QImage centred(const QImage &image, int cw, int ch, int iw, int ih, bool disc)
{
    // A zero or negative side gives a null picture, because there would be nothing to paint on.
    if (cw <= 0 || ch <= 0)
        return {};
    QImage canvas(cw, ch, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (disc) {
        // Example: cw 60 gives radius 25, so the disc stops 5 px short of each side; ch only
        // places the centre.
        const double radius = cw / 2.0 - 5;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(148, 0, 211));
        painter.drawEllipse(QPointF(cw / 2.0, ch / 2.0), radius, radius);
    }
    if (!image.isNull())
        painter.drawImage(QRect((cw - iw) / 2, (ch - ih) / 2, iw, ih), image);
    painter.end();
    // At scale 2 the canvas lays out at half its pixel size, cw/2 x ch/2.
    canvas.setDevicePixelRatio(2);
    return canvas;
}

} // namespace

QImage InvertIconImage(const QImage &image)
{
    return changePixels(image, [](uint32_t entry) {
        // Example: a black pixel (red 0) becomes opaque white, and a white pixel (red 255) becomes
        // fully transparent.
        const int v = 255 - entryRed(entry);
        return rgbaEntry(v, v, v, v);
    });
}

QImage TintInvertedIconImage(const QImage &image, int r, int g, int b)
{
    return changePixels(image, [r, g, b](uint32_t entry) {
        const int a = 255 - entryRed(entry);
        return rgbaEntry(r * a / 255, g * a / 255, b * a / 255, a);
    });
}

QImage TintIconImage(const QImage &image, int r, int g, int b)
{
    return changePixels(image, [r, g, b](uint32_t entry) {
        const int red = entryRed(entry);
        return rgbaEntry(r * red / 255, g * red / 255, b * red / 255, entryAlpha(entry));
    });
}

QImage CircleBackedIconImage(const QImage &image, int cw, int ch, int iw, int ih)
{
    return centred(image, cw, ch, iw, ih, true);
}

QImage CenteredIconImage(const QImage &image, int cw, int ch, int iw, int ih)
{
    return centred(image, cw, ch, iw, ih, false);
}
