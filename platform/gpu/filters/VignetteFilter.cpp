/*
 * Keeps the vignette settings in one struct behind the settings mutex; setters change parts of it
 * and settings() returns a copy. reference() computes the blend on the CPU from the pixel's
 * picture position, and setUniforms() passes the same fields to the shader.
 */
#include "platform/gpu/filters/VignetteFilter.h"

#include "platform/gpu/UniformWriter.h"

#include <algorithm>
#include <cmath>

namespace gpu {

void VignetteFilter::setCenter(float x, float y)
{
    std::lock_guard lock(m_settingsMutex);
    m_settings.centerX = x;
    m_settings.centerY = y;
}

void VignetteFilter::setColor(float r, float g, float b)
{
    std::lock_guard lock(m_settingsMutex);
    // The stored alpha of 1 is never used. The blend takes only red, green and blue from it and
    // keeps the pixel's own alpha.
    m_settings.color = {r, g, b, 1};
}

void VignetteFilter::setStart(float radius)
{
    std::lock_guard lock(m_settingsMutex);
    m_settings.start = radius;
}

void VignetteFilter::setEnd(float radius)
{
    std::lock_guard lock(m_settingsMutex);
    m_settings.end = radius;
}

VignetteFilter::Settings VignetteFilter::settings() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_settings;
}

Rgba VignetteFilter::reference(Rgba in, float x, float y, const Settings &s)
{
    const float d = std::hypot(x - s.centerX, y - s.centerY);
    const float span = s.end - s.start;
    // When end is not beyond start the ramp becomes a hard step at the start radius, so there is
    // no division by a zero or negative span.
    const float t
        = span > 0.0f ? std::clamp((d - s.start) / span, 0.0f, 1.0f) : (d >= s.start ? 1.0f : 0.0f);
    // Smoothstep, with zero slope at both ends. Example: start 0.3, end 0.75 and d = 0.525 give t
    // = 0.5 and amount 0.5; t = 0.25 gives 0.15625.
    const float amount = t * t * (3.0f - 2.0f * t);
    auto blend = [amount](float from, float to) { return from + (to - from) * amount; };
    return {blend(in.r, s.color.r), blend(in.g, s.color.g), blend(in.b, s.color.b), in.a};
}

Rgba VignetteFilter::reference(Rgba in, float x, float y) const
{
    return reference(in, x, y, settings());
}

void VignetteFilter::setUniforms(UniformWriter &writer) const
{
    writer.setVec2("center", m_settings.centerX, m_settings.centerY);
    writer.setVec3("vignetteColor", m_settings.color.r, m_settings.color.g, m_settings.color.b);
    writer.setFloat("vignetteStart", m_settings.start);
    writer.setFloat("vignetteEnd", m_settings.end);
}

bool VignetteFilter::neutral() const
{
    const bool centreInside = m_settings.centerX >= 0 && m_settings.centerX <= 1
        && m_settings.centerY >= 0 && m_settings.centerY <= 1;
    // This only proves there is no effect. Beyond sqrt 2, t stays 0 for every pixel, and any other
    // settings report false even when they change nothing.
    return centreInside && m_settings.start > std::sqrt(2.0f);
}

} // namespace gpu
