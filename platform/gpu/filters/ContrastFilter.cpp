/*
 * Keeps a contrast factor behind a mutex and passes it to the shader as a uniform. It also gives a
 * CPU twin that scales each colour channel about 0.5 and clamps the result.
 */
#include "platform/gpu/filters/ContrastFilter.h"

#include "platform/gpu/UniformWriter.h"

#include <algorithm>

namespace gpu {

void ContrastFilter::setContrast(float contrast)
{
    std::lock_guard lock(m_settingsMutex);
    m_contrast = contrast;
}

float ContrastFilter::contrast() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_contrast;
}

Rgba ContrastFilter::reference(Rgba in, float contrast)
{
    // With contrast 2, 0.75 becomes 1.0 and 0.6 becomes 0.7; alpha passes unchanged.
    auto channel
        = [contrast](float v) { return std::clamp((v - 0.5f) * contrast + 0.5f, 0.f, 1.f); };
    return {channel(in.r), channel(in.g), channel(in.b), in.a};
}

Rgba ContrastFilter::reference(Rgba in, float, float) const
{
    return reference(in, contrast());
}

void ContrastFilter::setUniforms(UniformWriter &writer) const
{
    writer.setFloat("contrast", m_contrast);
}

} // namespace gpu
