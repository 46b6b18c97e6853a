/*
 * Shared helpers for the GPU tests: a test picture and lookup tables, pixel reads as floats, a
 * fixed set of colour stages, a comparison with a per-pixel reference, and a run of one picture
 * through a chain. render and maxDifference work as a pair: render returns what the chain's tail
 * holds, and maxDifference measures that against a reference applied to the source, in 1/255
 * steps.
 */
#include "GpuTestSupport.h"

#include "platform/gpu/StillPicture.h"
#include "platform/gpu/filters/ContrastFilter.h"
#include "platform/gpu/filters/HueSaturationBrightnessFilter.h"
#include "platform/gpu/filters/RgbFilter.h"
#include "platform/gpu/filters/ToneCurveFilter.h"
#include "platform/gpu/filters/WhiteBalanceFilter.h"

#include <QColor>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace gputest {

QImage testPicture()
{
    const int width = 48;
    QImage image(width, 40, QImage::Format_RGBA8888);
    for (int x = 0; x < width; ++x) {
        // Dividing by the width rather than width - 1 keeps hue below 1, so red appears only once,
        // at x = 0.
        const float hue = float(x) / width;
        // Rows 0..23: the hue circle at three saturations and values per band.
        const float saturations[] = {1.0f, 0.6f, 0.25f};
        const float values[] = {1.0f, 0.75f, 0.45f};
        for (int band = 0; band < 3; ++band)
            for (int row = 0; row < 8; ++row) {
                // row % 3 cycles the values 1, 0.75 and 0.45 within each 8-row band.
                const float value = values[row % 3];
                image.setPixelColor(
                    x, band * 8 + row, QColor::fromHsvF(hue, saturations[band], value));
            }
        // Rows 24..31: a grey ramp from black to white.
        const int grey = std::lround(255.0 * x / (width - 1));
        // Grey runs from 0 at x = 0 to 255 at x = 47; x = 24 gives lround(130.2) = 130.
        for (int y = 24; y < 32; ++y)
            image.setPixelColor(x, y, QColor(grey, grey, grey));
        // Rows 32..39: red grows to the right, blue grows downwards, green against both.
        for (int y = 32; y < 40; ++y) {
            // down runs from 0 on row 32 to 1 on row 39.
            const float down = float(y - 32) / 7.0f;
            const float across = float(x) / (width - 1);
            // Green falls from 1 at the top-left to 0 at the bottom-right, so it stays within
            // 0..1.
            image.setPixelColor(
                x, y, QColor::fromRgbF(across, 1.0f - 0.5f * (across + down), down));
        }
    }
    return image;
}

QImage lookupTable(const std::function<QRgb(int r, int g, int b)> &entry)
{
    QImage table(512, 512, QImage::Format_RGBA8888);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            // The table is an 8 x 8 grid of 64 x 64 tiles. The position within a tile gives red
            // and green, and the tile's index, 0..63, gives blue. Each 0..63 coordinate is scaled
            // by 255 / 63 with integer division. For pixel (70, 130): tile 2 · 8 + 1 = 17, red 6 ·
            // 255 / 63 = 24, green 2 · 255 / 63 = 8, blue 17 · 255 / 63 = 68.
            const int tile = (y / 64) * 8 + x / 64;
            table.setPixel(x, y, entry((x % 64) * 255 / 63, (y % 64) * 255 / 63, tile * 255 / 63));
        }
    return table;
}

gpu::Rgba pixel(const QImage &image, int x, int y)
{
    // QColor gives each channel as a fraction from 0 to 1, the same scale the filters' reference()
    // functions use.
    const QColor color = image.pixelColor(x, y);
    return {
        float(color.redF()), float(color.greenF()), float(color.blueF()), float(color.alphaF())};
}

std::vector<std::shared_ptr<gpu::PixelFilter>> colourStages()
{
    // Every stage is set away from neutral, so each one affects the fused run.
    auto hsb = gpu::HueSaturationBrightnessFilter::create();
    hsb->adjustBrightness(1.1f);
    hsb->rotateHue(-40);
    hsb->adjustSaturation(1.3f);
    auto tone = gpu::ToneCurveFilter::create();
    tone->setCompositePoints({{0, 0.05}, {0.4, 0.5}, {1, 0.95}});
    tone->setGreenPoints({{0, 0}, {0.5, 0.4}, {1, 1}});
    auto rgb = gpu::RgbFilter::create();
    rgb->setRed(1.2f);
    rgb->setBlue(0.8f);
    auto contrast = gpu::ContrastFilter::create();
    contrast->setContrast(1.4f);
    auto whiteBalance = gpu::WhiteBalanceFilter::create();
    whiteBalance->setTemperature(6000);
    whiteBalance->setTint(40);
    return {hsb, tone, rgb, contrast, whiteBalance};
}

float maxDifference(const QImage &source, const QImage &result, const Reference &reference)
{
    // Images of different sizes count as the largest possible difference, 255.
    if (result.size() != source.size())
        return 255.0f;
    float largest = 0.0f;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            // The reference sees each pixel's centre as a fraction of the size; for a 48-pixel
            // width, x = 0 gives 0.5 / 48 ≈ 0.0104.
            const gpu::Rgba want = reference(
                pixel(source, x, y), (x + 0.5f) / source.width(), (y + 0.5f) / source.height());
            const gpu::Rgba got = pixel(result, x, y);
            largest = std::max({largest, std::abs(want.r - got.r), std::abs(want.g - got.g),
                std::abs(want.b - got.b), std::abs(want.a - got.a)});
        }
    return largest * 255.0f;
}

QImage render(
    const QImage &picture, const std::shared_ptr<gpu::Input> &head, const gpu::Output &tail)
{
    auto source = gpu::StillPicture::create(picture);
    // A null picture, or a run that fails or takes longer than 10 s, yields a null image, which
    // callers check with isNull().
    if (!source)
        return {};
    source->addTarget(head);
    if (!source->processImageSync(std::chrono::seconds(10)))
        return {};
    // Read only after processImageSync has returned, so the tail holds this picture's result.
    return tail.imageFromCurrentFramebuffer();
}

} // namespace gputest
