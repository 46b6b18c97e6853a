/*
 * Renders a frosted-glass blur on the GPU and repeats it on the CPU for comparison.
 * newFrameReady() takes the frame at input 0 and renders it through render() into an output of the
 * same size; when any step fails, it passes the input on instead. render() chains four passes
 * through two small framebuffers: saturation while scaling down, a horizontal blur, a vertical
 * blur back into the first buffer, and luminance range reduction while scaling up. reference()
 * walks the same steps on float planes and rounds to 8 bits where the GPU stores a texture.
 */
#include "platform/gpu/filters/FrostedBlurFilter.h"

#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/FusedPass.h"
#include "platform/gpu/ProcessingContext.h"
#include "platform/gpu/ShaderProgram.h"
#include "platform/gpu/ShaderText.h"
#include "platform/gpu/filters/HueSaturationBrightnessFilter.h"
#include "platform/gpu/filters/LuminanceRangeFilter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace gpu {

namespace {

constexpr int kMostTaps = 16;

int tapsFor(float radius)
{
    // Radius 12 gives 12 taps on each side, 20 is capped at 16 to fit the weights array, and a
    // negative radius gives 0.
    return std::clamp(int(std::lround(radius)), 0, kMostTaps);
}

// Normalised weights of the centre and of each distance 1..taps (used on both sides).
std::array<float, kMostTaps + 1> gaussianWeights(float radius)
{
    std::array<float, kMostTaps + 1> weights{};
    const int taps = tapsFor(radius);
    // Sigma is half the radius with a floor of 0.5: radius 12 gives sigma 6, and a tiny radius
    // still has a finite spread.
    const double sigma = std::max(radius / 2.0, 0.5);
    double total = 0;
    for (int i = 0; i <= taps; ++i) {
        weights[size_t(i)] = float(std::exp(-i * i / (2 * sigma * sigma)));
        // Each weight off the centre is used on both sides, so it counts twice in the total. After
        // the division the 2 taps + 1 weights in use sum to 1, and the entries past taps stay
        // zero.
        total += i == 0 ? weights[0] : 2.0 * weights[size_t(i)];
    }
    for (float &weight : weights)
        weight = float(weight / total);
    return weights;
}

QSize smallSize(QSize size, float downsampling)
{
    // Factors below 1 count as 1, so the small picture never exceeds the input. With factor 4,
    // 1920 x 1080 becomes 480 x 270, and neither side drops below 1.
    const float factor = std::max(downsampling, 1.0f);
    return {std::max(1, int(std::lround(size.width() / factor))),
        std::max(1, int(std::lround(size.height() / factor)))};
}

// A picture as float channels, for the CPU twin.
struct Plane {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
    Rgba &at(int x, int y) { return pixels[size_t(y * width + x)]; }
    Rgba clampedAt(int x, int y)
    {
        return at(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
    }
};

float quantised(float v)
{
    // Mimics 8-bit storage: 0.5 becomes 128/255.
    return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

Rgba quantised(Rgba c)
{
    return {quantised(c.r), quantised(c.g), quantised(c.b), quantised(c.a)};
}

// Linear filtering as GL does it: texel centres at half-integers, edges clamped.
Plane resampled(Plane &from, int width, int height)
{
    Plane to{width, height, std::vector<Rgba>(size_t(width * height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Maps a destination pixel centre into source texel space. When 4 texels shrink to 1,
            // x 0 samples at 1.5, midway between texels 1 and 2.
            const float sx = (x + 0.5f) * from.width / width - 0.5f;
            const float sy = (y + 0.5f) * from.height / height - 0.5f;
            const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
            const float fx = sx - x0, fy = sy - y0;
            auto mix = [](Rgba a, Rgba b, float t) {
                return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                    a.a + (b.a - a.a) * t};
            };
            to.at(x, y) = mix(mix(from.clampedAt(x0, y0), from.clampedAt(x0 + 1, y0), fx),
                mix(from.clampedAt(x0, y0 + 1), from.clampedAt(x0 + 1, y0 + 1), fx), fy);
        }
    return to;
}

Plane blurred(Plane &from, int stepX, int stepY, float radius)
{
    const auto weights = gaussianWeights(radius);
    const int taps = tapsFor(radius);
    // The copy gives the result its size; every pixel is then overwritten.
    Plane to = from;
    for (int y = 0; y < from.height; ++y)
        for (int x = 0; x < from.width; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int i = -taps; i <= taps; ++i) {
                // Taps past the border repeat the edge pixel.
                const Rgba c = from.clampedAt(x + i * stepX, y + i * stepY);
                const float w = weights[size_t(std::abs(i))];
                sum = {sum.r + c.r * w, sum.g + c.g * w, sum.b + c.b * w, sum.a + c.a * w};
            }
            // Each blur pass is rounded to 8 bits, as the GPU stores each intermediate result in a
            // texture.
            to.at(x, y) = quantised(sum);
        }
    return to;
}

} // namespace

std::shared_ptr<FrostedBlurFilter> FrostedBlurFilter::create()
{
    // The two helper filters are used only as the single stages of render()'s first and last
    // passes.
    auto filter = std::make_shared<FrostedBlurFilter>();
    filter->m_saturation = HueSaturationBrightnessFilter::create();
    filter->m_luminance = LuminanceRangeFilter::create();
    return filter;
}

void FrostedBlurFilter::setBlurRadius(float pixels)
{
    std::lock_guard lock(m_settingsMutex);
    m_settings.blurRadius = pixels;
}

void FrostedBlurFilter::setSaturation(float factor)
{
    std::lock_guard lock(m_settingsMutex);
    m_settings.saturation = factor;
}

void FrostedBlurFilter::setDownsampling(float factor)
{
    std::lock_guard lock(m_settingsMutex);
    m_settings.downsampling = factor;
}

void FrostedBlurFilter::setRangeReduction(float reduction)
{
    std::lock_guard lock(m_settingsMutex);
    m_settings.rangeReduction = reduction;
}

FrostedBlurFilter::Settings FrostedBlurFilter::settings() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_settings;
}

void FrostedBlurFilter::newFrameReady(
    const std::shared_ptr<Framebuffer> &frame, double time, int location)
{
    if (location != 0 || !frame)
        return;
    // The output is reallocated when the frame size changes. A failed allocation leaves it null,
    // which skips rendering.
    if (!m_output || m_output->size() != frame->size())
        m_output = Framebuffer::create(frame->size());
    // A blur that cannot run lets the picture through unchanged.
    const bool rendered = m_output && render(*frame, *m_output, settings());
    setFramebuffer(rendered ? m_output : frame);
    notifyTargets(time);
}

bool FrostedBlurFilter::render(Framebuffer &input, Framebuffer &output, const Settings &s)
{
    const QSize small = smallSize(input.size(), s.downsampling);
    // Both small buffers follow the current small size, so a change in input size or downsampling
    // reallocates them.
    for (std::shared_ptr<Framebuffer> &buffer : m_small)
        if (!buffer || buffer->size() != small)
            buffer = Framebuffer::create(small);
    if (!m_small[0] || !m_small[1])
        return false;
    // The reset is needed because adjustments compose onto the matrix; without it the saturation
    // would build up frame after frame.
    m_saturation->reset();
    m_saturation->adjustSaturation(s.saturation);
    m_luminance->setRangeReduction(s.rangeReduction);
    // Each pass runs only if the one before it succeeded. The steps 1/width and 1/height move one
    // small-picture texel per tap. The vertical pass writes back into m_small[0], which the last
    // pass reads while scaling up to the output.
    return FusedPass::render({m_saturation.get()}, input, *m_small[0])
        && blurPass(*m_small[0], *m_small[1], 1.0f / small.width(), 0, s)
        && blurPass(*m_small[1], *m_small[0], 0, 1.0f / small.height(), s)
        && FusedPass::render({m_luminance.get()}, *m_small[0], output);
}

bool FrostedBlurFilter::blurPass(
    Framebuffer &input, Framebuffer &output, float stepX, float stepY, const Settings &s)
{
    ShaderProgram *program = ProcessingContext::shared().program(
        shaderText(QStringLiteral(":/gpu/shaders/vertex.glsl")),
        shaderText(QStringLiteral(":/gpu/shaders/preamble.glsl"))
            + shaderText(QStringLiteral(":/gpu/shaders/gaussianblur.glsl")));
    // When the program fails to build or the output cannot be bound, render() returns false and
    // the frame goes through unchanged.
    if (!program || !output.bind())
        return false;
    const auto weights = gaussianWeights(s.blurRadius);
    glDisable(GL_BLEND);
    program->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, input.texture());
    // Taps land on texel centres; nearest keeps each one a single texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glUniform1i(program->uniform("inputImageTexture"), 0);
    glUniform2f(program->uniform("texelStep"), stepX, stepY);
    // All kMostTaps + 1 weights are uploaded, and those past the tap count are zero.
    glUniform1fv(program->uniform("weights[0]"), GLsizei(weights.size()), weights.data());
    glUniform1i(program->uniform("taps"), tapsFor(s.blurRadius));
    ShaderProgram::drawQuad();
    // The default texture and framebuffer are left bound for whatever runs next.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

QImage FrostedBlurFilter::reference(const QImage &picture, const Settings &s)
{
    // Converting first gives a fixed channel layout, whatever the source format.
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    Plane full{rgba.width(), rgba.height(), {}};
    for (int y = 0; y < rgba.height(); ++y)
        for (int x = 0; x < rgba.width(); ++x) {
            const QColor c = rgba.pixelColor(x, y);
            full.pixels.push_back(
                {float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF())});
        }
    const QSize small = smallSize(rgba.size(), s.downsampling);
    auto saturation = HueSaturationBrightnessFilter::create();
    saturation->adjustSaturation(s.saturation);
    // Resampling first and then applying the matrix mirrors a pass that samples the full picture
    // and colours each sample. The result is rounded as the small texture stores it.
    Plane reduced = resampled(full, small.width(), small.height());
    for (Rgba &c : reduced.pixels)
        c = quantised(saturation->reference(c, 0, 0));
    Plane across = blurred(reduced, 1, 0, s.blurRadius);
    Plane both = blurred(across, 0, 1, s.blurRadius);
    // The upscaled values are not rounded here: the luminance step acts on them first, and the
    // 8-bit image stores the final result.
    Plane back = resampled(both, full.width, full.height);
    QImage result(rgba.size(), QImage::Format_RGBA8888);
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x) {
            const Rgba c = LuminanceRangeFilter::reference(back.at(x, y), s.rangeReduction);
            result.setPixelColor(x, y, QColor::fromRgbF(c.r, c.g, c.b, c.a));
        }
    return result;
}

} // namespace gpu
