#include "engine/Nv12ToRgba.h"

#include "engine/WithAvx2Build.h"

#include <algorithm>
#include <vector>

namespace {

// Results carry 20 fraction bits; chroma arrives interpolated, as 16 times its sample.
constexpr int kShift = 20;
constexpr int32_t fixed(double v)
{
    return int32_t(v * (1 << kShift) + (v < 0 ? -0.5 : 0.5));
}
// The conversion program's numbers on 8-bit values: 1.164 (Y - 0.0627 * 255), chroma centred
// on 0.5 * 255.
constexpr double kLumaOffset = 0.0627 * 255;
constexpr double kChromaCentre = 0.5 * 255;
constexpr int32_t kY = fixed(1.164);
constexpr int32_t kYBias = fixed(-1.164 * kLumaOffset);
constexpr int32_t kRv = fixed(1.596 / 16), kR0 = fixed(-1.596 * kChromaCentre);
constexpr int32_t kGu = fixed(-0.392 / 16), kGv = fixed(-0.813 / 16);
constexpr int32_t kG0 = fixed((0.392 + 0.813) * kChromaCentre);
constexpr int32_t kBu = fixed(2.017 / 16), kB0 = fixed(-2.017 * kChromaCentre);

inline uint32_t toByte(int32_t v)
{
    return uint32_t(std::clamp((v + (1 << (kShift - 1))) >> kShift, 0, 255));
}

// One row whose chroma is interpolated already: plain arithmetic over arrays, which the
// compiler turns into vector instructions (the file is built for that); always inlined, so the
// AVX2 build of the conversion below vectorises it with AVX2 too.
__attribute__((always_inline)) inline void writeRow(const uint8_t *__restrict luma,
    const int32_t *__restrict cb, const int32_t *__restrict cr, int width, uint32_t *__restrict out)
{
    for (int x = 0; x < width; ++x) {
        const int32_t luminance = kY * luma[x] + kYBias;
        const uint32_t r = toByte(luminance + kRv * cr[x] + kR0);
        const uint32_t g = toByte(luminance + kGu * cb[x] + kGv * cr[x] + kG0);
        const uint32_t b = toByte(luminance + kBu * cb[x] + kB0);
        // R, G, B, A in memory on a little-endian machine.
        out[x] = r | g << 8 | b << 16 | 0xffu << 24;
    }
}

} // namespace

// Built for AVX2 too, chosen when the processor has it: more than twice as fast as the
// baseline's vectors.
WITH_AVX2_BUILD void convertNv12ToRgba(
    const video::PixelBuffer &source, uint8_t *rgba, int bytesPerRow)
{
    const int w = source.width(), h = source.height();
    const int cw = w / 2, ch = h / 2;
    const int lumaStride = source.bytesPerRowOfPlane(0);
    const int chromaStride = source.bytesPerRowOfPlane(1);
    const uint8_t *chroma = source.baseAddressOfPlane(1);
    // A row's chroma samples weighed between their chroma row and the next nearest (times 4),
    // then each pixel's between its sample and the next nearest (times 16).
    std::vector<int32_t> rowCb(static_cast<size_t>(cw)), rowCr(static_cast<size_t>(cw));
    std::vector<int32_t> cb(static_cast<size_t>(w)), cr(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        const int nearest = y / 2;
        const int next = std::clamp(y % 2 ? nearest + 1 : nearest - 1, 0, ch - 1);
        const uint8_t *a = chroma + size_t(nearest) * chromaStride;
        const uint8_t *b = chroma + size_t(next) * chromaStride;
        for (int i = 0; i < cw; ++i) {
            rowCb[i] = 3 * a[2 * i] + b[2 * i];
            rowCr[i] = 3 * a[2 * i + 1] + b[2 * i + 1];
        }
        for (int i = 0; i < cw; ++i) {
            const int left = std::max(i - 1, 0), right = std::min(i + 1, cw - 1);
            cb[2 * i] = 3 * rowCb[i] + rowCb[left];
            cb[2 * i + 1] = 3 * rowCb[i] + rowCb[right];
            cr[2 * i] = 3 * rowCr[i] + rowCr[left];
            cr[2 * i + 1] = 3 * rowCr[i] + rowCr[right];
        }
        writeRow(source.baseAddressOfPlane(0) + size_t(y) * lumaStride, cb.data(), cr.data(), w,
            reinterpret_cast<uint32_t *>(rgba + size_t(y) * bytesPerRow));
    }
}
