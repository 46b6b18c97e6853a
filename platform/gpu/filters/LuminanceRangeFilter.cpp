/*
 * Keeps the range-reduction factor behind the settings mutex and computes the CPU reference. It
 * takes a weighted luminance of the colour and moves all three channels by the same amount towards
 * 0.5, scaled by the factor, then clamps each channel to 0..1.
 */
#include "platform/gpu/filters/LuminanceRangeFilter.h"

#include "platform/gpu/UniformWriter.h"

#include <algorithm>

namespace gpu {

void LuminanceRangeFilter::setRangeReduction(float reduction)
{
    std::lock_guard lock(m_settingsMutex);
    m_reduction = reduction;
}

float LuminanceRangeFilter::rangeReduction() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_reduction;
}

Rgba LuminanceRangeFilter::reference(Rgba in, float reduction)
{
    const float luminance = 0.2125f * in.r + 0.7154f * in.g + 0.0721f * in.b;
    // Example: grey 0.2 with reduction 0.5 gives a shift of (0.5 − 0.2) × 0.5 = 0.15, so 0.35. One
    // shared shift keeps the differences between channels, and alpha passes through.
    const float shift = (0.5f - luminance) * reduction;
    return {std::clamp(in.r + shift, 0.0f, 1.0f), std::clamp(in.g + shift, 0.0f, 1.0f),
        std::clamp(in.b + shift, 0.0f, 1.0f), in.a};
}

Rgba LuminanceRangeFilter::reference(Rgba in, float, float) const
{
    // Position is ignored, and the factor is read under the lock through rangeReduction().
    return reference(in, rangeReduction());
}

void LuminanceRangeFilter::setUniforms(UniformWriter &writer) const
{
    writer.setFloat("rangeReduction", m_reduction);
}

} // namespace gpu
