/*
 * Converts each colour to YIQ, moves Q by the tint and converts back, then blends towards an
 * overlay with a warm colour by an amount taken from the temperature. The helpers warmth() and
 * tintShift() feed both the CPU reference and the shader's two uniforms, so both use the same
 * mapping from kelvin and tint.
 */
#include "platform/gpu/filters/WhiteBalanceFilter.h"

#include "platform/gpu/UniformWriter.h"

#include <algorithm>

namespace gpu {

namespace {

// How far the picture moves towards its warm overlay: cooling reacts more strongly per kelvin
// than warming, so the usable range on both sides is about equal.
float warmth(float kelvin)
{
    const float offset = kelvin - 5000.0f;
    // Examples: 4000 K gives −0.4 and 6000 K gives 0.06. A negative amount moves the colour away
    // from the warm overlay.
    return offset < 0.0f ? 0.0004f * offset : 0.00006f * offset;
}

// The largest magnitude of the Q (green-magenta) component of YIQ.
constexpr float kQLimit = 0.5226f;

float tintShift(float tint)
{
    // A tint of 100 moves Q by a tenth of its limit, 0.05226; −100 moves it the same distance the
    // other way.
    return tint / 100.0f * kQLimit * 0.1f;
}

} // namespace

void WhiteBalanceFilter::setTemperature(float kelvin)
{
    std::lock_guard lock(m_settingsMutex);
    m_temperature = kelvin;
}

void WhiteBalanceFilter::setTint(float tint)
{
    std::lock_guard lock(m_settingsMutex);
    m_tint = tint;
}

float WhiteBalanceFilter::temperature() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_temperature;
}

float WhiteBalanceFilter::tint() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_tint;
}

Rgba WhiteBalanceFilter::referenceWith(Rgba in, float kelvin, float tint)
{
    const float y = 0.299f * in.r + 0.587f * in.g + 0.114f * in.b;
    const float i = 0.596f * in.r - 0.274f * in.g - 0.322f * in.b;
    // Q is kept within ±kQLimit whatever the tint.
    const float q = std::clamp(
        0.211f * in.r - 0.523f * in.g + 0.312f * in.b + tintShift(tint), -kQLimit, kQLimit);
    const float rgb[3]
        = {y + 0.956f * i + 0.621f * q, y - 0.272f * i - 0.647f * q, y - 1.106f * i + 1.703f * q};
    const float warm[3] = {0.93f, 0.54f, 0.0f};
    const float amount = warmth(kelvin);
    float out[3];
    for (int c = 0; c < 3; ++c) {
        // Overlay blend for each channel: multiply below 0.5, screen at or above it. Example: red
        // 0.4 gives 2 × 0.4 × 0.93 = 0.744.
        const float overlay = rgb[c] < 0.5f ? 2.0f * rgb[c] * warm[c]
                                            : 1.0f - 2.0f * (1.0f - rgb[c]) * (1.0f - warm[c]);
        // An amount of 0 leaves rgb as it is. The clamp also catches values that the YIQ round
        // trip pushes outside 0..1.
        out[c] = std::clamp(rgb[c] + (overlay - rgb[c]) * amount, 0.0f, 1.0f);
    }
    return {out[0], out[1], out[2], in.a};
}

Rgba WhiteBalanceFilter::reference(Rgba in, float, float) const
{
    std::lock_guard lock(m_settingsMutex);
    // Temperature and tint are read under one lock, so they come from the same moment.
    return referenceWith(in, m_temperature, m_tint);
}

void WhiteBalanceFilter::setUniforms(UniformWriter &writer) const
{
    writer.setFloat("warmth", warmth(m_temperature));
    writer.setFloat("tintShift", tintShift(m_tint));
}

} // namespace gpu
