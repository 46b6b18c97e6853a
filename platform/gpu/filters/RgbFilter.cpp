/*
 * Stores three per-channel gains, each written and read under the settings mutex. reference() does
 * the filter's arithmetic on the CPU: each channel is multiplied by its own gain and clamped to
 * 0..1, and alpha is left as it is. setUniforms() hands the three gains to the shader as one
 * vector.
 */
#include "platform/gpu/filters/RgbFilter.h"

#include "platform/gpu/UniformWriter.h"

#include <algorithm>

namespace gpu {

void RgbFilter::setRed(float gain)
{
    std::lock_guard lock(m_settingsMutex);
    m_red = gain;
}

void RgbFilter::setGreen(float gain)
{
    std::lock_guard lock(m_settingsMutex);
    m_green = gain;
}

void RgbFilter::setBlue(float gain)
{
    std::lock_guard lock(m_settingsMutex);
    m_blue = gain;
}

float RgbFilter::red() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_red;
}

float RgbFilter::green() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_green;
}

float RgbFilter::blue() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_blue;
}

Rgba RgbFilter::reference(Rgba in, float red, float green, float blue)
{
    // Example: red 0.6 with gain 2 gives 1.2, clamped to 1; a negative gain clamps to 0.
    return {std::clamp(in.r * red, 0.f, 1.f), std::clamp(in.g * green, 0.f, 1.f),
        std::clamp(in.b * blue, 0.f, 1.f), in.a};
}

Rgba RgbFilter::reference(Rgba in, float, float) const
{
    // All three gains are read under one lock, so a setter running at the same time cannot mix old
    // and new values in one result.
    std::lock_guard lock(m_settingsMutex);
    return reference(in, m_red, m_green, m_blue);
}

void RgbFilter::setUniforms(UniformWriter &writer) const
{
    // The order is red, green, blue, matching the channel order in reference().
    writer.setVec3("gains", m_red, m_green, m_blue);
}

} // namespace gpu
