/*
 * Precomputes, once per frame size, each overlay pixel's premultiplied BT.601 luma and how much
 * frame shows through it, and the same for each 2 x 2 block's averaged Cb and Cr, all in 1/256
 * steps. blend() then computes (contribution + under x through + 128) >> 8 for the NV12 samples in
 * place, skipping samples the overlay leaves fully clear.
 */
#include "platform/video/PictureOverlay.h"

#include <algorithm>
#include <cmath>

namespace video {

namespace {

// BT.601 video range from premultiplied RGB bytes with alpha `a`: the offsets are weighed by
// the alpha too, so that the result adds straight onto the frame's share.
double lumaOf(double r, double g, double b, double a)
{
    // Opaque white (255, 255, 255, 255) gives 16 + 219 = 235; fully clear (0, 0, 0, 0) gives 0,
    // leaving the frame untouched.
    return 16 * a / 255 + (65.481 * r + 128.553 * g + 24.966 * b) / 255;
}
double cbOf(double r, double g, double b, double a)
{
    return 128 * a / 255 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255;
}
double crOf(double r, double g, double b, double a)
{
    return 128 * a / 255 + (112.0 * r - 93.786 * g - 18.214 * b) / 255;
}

uint16_t steps(double value)
{
    // Rounds to 1/256 steps: 1.0 becomes 256, and values outside 0-65535 are clamped.
    return uint16_t(std::clamp(std::lround(value * 256), 0L, 65535L));
}

uint8_t blendSample(uint8_t under, uint16_t contribution, uint16_t through)
{
    // For example, contribution 2056 (black at alpha 128) and through 127 over luma 235 give (2056
    // + 29845 + 128) >> 8 = 125; results above 255 are clamped.
    return uint8_t(std::min(255u, (contribution + unsigned(under) * through + 128) >> 8));
}

} // namespace

PictureOverlay::PictureOverlay(const QImage &picture, int width, int height)
    : m_width(width)
    , m_height(height)
{
    if (picture.isNull() || width <= 0 || height <= 0)
        return;
    // Premultiplied RGBA lets the colour bytes act directly as the alpha-weighted contribution.
    QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (rgba.size() != QSize(width, height))
        rgba = rgba.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_luma.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t *row = rgba.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const uint8_t *p = row + 4 * x;
            const double a = p[3];
            m_luma[size_t(y) * width + x]
                = {steps(lumaOf(p[0], p[1], p[2], a)), steps(1 - a / 255)};
            // Stays true only while every pixel's alpha is zero.
            m_empty = m_empty && p[3] == 0;
        }
    }
    // Each chroma sample takes the average of the 2 x 2 pixels it covers.
    const int cw = (width + 1) / 2;
    const int ch = (height + 1) / 2;
    m_cb.resize(size_t(cw) * ch);
    m_cr.resize(size_t(cw) * ch);
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            // Edge samples of an odd size average fewer pixels: with width 5, the third chroma
            // column covers only column 4, so n is 1 or 2 there.
            for (int dy = 0; dy < 2 && 2 * y + dy < height; ++dy) {
                for (int dx = 0; dx < 2 && 2 * x + dx < width; ++dx) {
                    const uint8_t *p = rgba.constScanLine(2 * y + dy) + 4 * (2 * x + dx);
                    r += p[0];
                    g += p[1];
                    b += p[2];
                    a += p[3];
                    ++n;
                }
            }
            r /= n;
            g /= n;
            b /= n;
            a /= n;
            const size_t at = size_t(y) * cw + x;
            // Cb and Cr share one alpha, so their through values are equal and blend() tests only
            // Cb's.
            m_cb[at] = {steps(cbOf(r, g, b, a)), steps(1 - a / 255)};
            m_cr[at] = {steps(crOf(r, g, b, a)), steps(1 - a / 255)};
        }
    }
}

bool PictureOverlay::blend(PixelBuffer &frame) const
{
    if (frame.width() != m_width || frame.height() != m_height)
        return false;
    // An overlay built from a null picture has no samples at all, so it must return here before
    // the planes are indexed.
    if (m_empty)
        return true;
    uint8_t *luma = frame.baseAddressOfPlane(0);
    const int lumaStride = frame.bytesPerRowOfPlane(0);
    for (int y = 0; y < m_height; ++y) {
        uint8_t *row = luma + size_t(y) * lumaStride;
        const Sample *samples = m_luma.data() + size_t(y) * m_width;
        for (int x = 0; x < m_width; ++x) {
            // A through value of 256 means the pixel is fully clear, so the frame sample stays as
            // it is.
            if (samples[x].through != 256)
                row[x] = blendSample(row[x], samples[x].contribution, samples[x].through);
        }
    }
    uint8_t *chroma = frame.baseAddressOfPlane(1);
    const int chromaStride = frame.bytesPerRowOfPlane(1);
    // This is the same rounded-up chroma width the constructor used, so `at` indexes the matching
    // sample.
    const int cw = frame.widthOfPlane(1);
    for (int y = 0; y < frame.heightOfPlane(1); ++y) {
        uint8_t *row = chroma + size_t(y) * chromaStride;
        for (int x = 0; x < cw; ++x) {
            const size_t at = size_t(y) * cw + x;
            if (m_cb[at].through == 256)
                continue;
            row[2 * x] = blendSample(row[2 * x], m_cb[at].contribution, m_cb[at].through);
            row[2 * x + 1] = blendSample(row[2 * x + 1], m_cr[at].contribution, m_cr[at].through);
        }
    }
    return true;
}

} // namespace video
