/*
 * Declares the per-channel gain filter: three mutex-guarded gains, with setters and getters, a
 * static reference taking explicit gains, and the shader hooks.
 */
#pragma once

#include "platform/gpu/PixelFilter.h"

namespace gpu {

// Multiplies each channel by its own gain.
class RgbFilter final : public PixelFilter {
public:
    static std::shared_ptr<RgbFilter> create() { return std::make_shared<RgbFilter>(); }

    // Gains of 1 leave the picture unchanged.
    void setRed(float gain);
    void setGreen(float gain);
    void setBlue(float gain);
    float red() const;
    float green() const;
    float blue() const;

    // Needs no instance: the gains come in as arguments and are not read from the filter.
    static Rgba reference(Rgba in, float red, float green, float blue);
    Rgba reference(Rgba in, float x, float y) const override;

protected:
    QString shaderResource() const override { return QStringLiteral(":/gpu/shaders/rgb.glsl"); }
    void setUniforms(UniformWriter &writer) const override;
    // True only when all three gains are exactly 1.
    bool neutral() const override { return m_red == 1.0f && m_green == 1.0f && m_blue == 1.0f; }

private:
    float m_red = 1.0f;
    float m_green = 1.0f;
    float m_blue = 1.0f;
};

} // namespace gpu
