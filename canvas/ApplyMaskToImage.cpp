/*
 * Scales every premultiplied channel of each pixel by the mask's red level over 255, after
 * converting both pictures to premultiplied RGBA8888 so that byte 0 of each pixel is red. For
 * example, mask 128 and channel 200 give 128 * 200 / 255 = 100.
 */
#include "canvas/ApplyMaskToImage.h"

QImage ApplyMaskToImage(const QImage &image, const QImage &mask)
{
    if (image.size() != mask.size())
        return image;
    QImage result = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const QImage levels = mask.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < result.height(); ++y) {
        uint8_t *pixel = result.scanLine(y);
        const uint8_t *level = levels.constScanLine(y);
        for (int x = 0; x < result.width(); ++x, pixel += 4, level += 4) {
            const unsigned m = level[0];
            // A white mask level leaves the pixel as it is, so the multiply is skipped.
            if (m == 255)
                continue;
            for (int i = 0; i < 4; ++i)
                pixel[i] = uint8_t(m * pixel[i] / 255);
        }
    }
    return result;
}
