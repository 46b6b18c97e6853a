#pragma once

#include "platform/gpu/PixelFilter.h"

namespace gpu {

// Colour temperature and tint. Temperatures below 5000 K cool the picture, above warm it (an
// overlay with a warm orange); tint moves colours along the green-magenta axis.
class WhiteBalanceFilter final : public PixelFilter {
public:
    static std::shared_ptr<WhiteBalanceFilter> create()
    {
        return std::make_shared<WhiteBalanceFilter>();
    }

    // Kelvin; 5000 leaves the picture unchanged.
    void setTemperature(float kelvin);
    // 0 leaves the picture unchanged; positive towards magenta, negative towards green.
    void setTint(float tint);
    float temperature() const;
    float tint() const;

    static Rgba referenceWith(Rgba in, float kelvin, float tint);
    Rgba reference(Rgba in, float x, float y) const override;

protected:
    QString shaderResource() const override
    {
        return QStringLiteral(":/gpu/shaders/whitebalance.glsl");
    }
    void setUniforms(UniformWriter &writer) const override;
    bool neutral() const override { return m_temperature == 5000.0f && m_tint == 0.0f; }

private:
    float m_temperature = 5000.0f;
    float m_tint = 0.0f;
};

} // namespace gpu
