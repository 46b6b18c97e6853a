/*
 * Keeps one 3 x 3 colour matrix behind a mutex. Each brightness, hue or saturation call multiplies
 * its own matrix onto the left, so the calls take effect in order. The shader receives the matrix
 * in column order, and the CPU twin multiplies each pixel by it and clamps. A matrix within 1e-6
 * of the identity in every entry counts as neutral.
 */
#include "platform/gpu/filters/HueSaturationBrightnessFilter.h"

#include "platform/gpu/UniformWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gpu {

namespace {

using Matrix = HueSaturationBrightnessFilter::Matrix;

constexpr Matrix kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};

// Luminance weights for a linear-ish RGB: saturation keeps this weighted sum.
constexpr float kRedWeight = 0.3086f;
constexpr float kGreenWeight = 0.6094f;
constexpr float kBlueWeight = 0.0820f;

Matrix multiply(const Matrix &a, const Matrix &b)
{
    Matrix result{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            for (int k = 0; k < 3; ++k)
                result[row * 3 + column] += a[row * 3 + k] * b[k * 3 + column];
    return result;
}

} // namespace

void HueSaturationBrightnessFilter::reset()
{
    std::lock_guard lock(m_settingsMutex);
    m_matrix = kIdentity;
}

void HueSaturationBrightnessFilter::adjustBrightness(float factor)
{
    compose({factor, 0, 0, 0, factor, 0, 0, 0, factor});
}

void HueSaturationBrightnessFilter::rotateHue(float degrees)
{
    // Rotation about the unit grey axis k = (1, 1, 1) / sqrt 3:
    // R = cos I + sin [k]x + (1 - cos) k kT.
    const double angle = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(angle);
    // s carries the 1/sqrt 3 of the axis components, and t the 1/3 entries of (1 - cos) k kT. At
    // 120 degrees, c = -0.5 and s = t = 0.5, so the matrix becomes a pure channel permutation with
    // out.r = b, out.g = r and out.b = g.
    const double s = std::sin(angle) / std::sqrt(3.0);
    const double t = (1.0 - c) / 3.0;
    compose({float(c + t), float(t - s), float(t + s), float(t + s), float(c + t), float(t - s),
        float(t - s), float(t + s), float(c + t)});
}

void HueSaturationBrightnessFilter::adjustSaturation(float factor)
{
    const float rest = 1.0f - factor;
    const float r = rest * kRedWeight;
    const float g = rest * kGreenWeight;
    const float b = rest * kBlueWeight;
    // Each row mixes the scaled channel with luminance weighted by rest. Factor 0 makes every row
    // (0.3086, 0.6094, 0.0820), a grey of equal luminance, and factor 1 gives the identity.
    compose({r + factor, g, b, r, g + factor, b, r, g, b + factor});
}

HueSaturationBrightnessFilter::Matrix HueSaturationBrightnessFilter::matrix() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_matrix;
}

void HueSaturationBrightnessFilter::compose(const Matrix &step)
{
    std::lock_guard lock(m_settingsMutex);
    m_matrix = multiply(step, m_matrix);
}

Rgba HueSaturationBrightnessFilter::reference(Rgba in, const Matrix &m)
{
    auto row = [&](int i) {
        // Alpha is outside the matrix and passes through unchanged.
        return std::clamp(m[i * 3] * in.r + m[i * 3 + 1] * in.g + m[i * 3 + 2] * in.b, 0.f, 1.f);
    };
    return {row(0), row(1), row(2), in.a};
}

Rgba HueSaturationBrightnessFilter::reference(Rgba in, float, float) const
{
    return reference(in, matrix());
}

void HueSaturationBrightnessFilter::setUniforms(UniformWriter &writer) const
{
    // GL takes the matrix column after column.
    const float columns[9] = {m_matrix[0], m_matrix[3], m_matrix[6], m_matrix[1], m_matrix[4],
        m_matrix[7], m_matrix[2], m_matrix[5], m_matrix[8]};
    writer.setMat3("colorMatrix", columns);
}

bool HueSaturationBrightnessFilter::neutral() const
{
    for (size_t i = 0; i < 9; ++i)
        if (std::abs(m_matrix[i] - kIdentity[i]) > 1e-6f)
            return false;
    return true;
}

} // namespace gpu
