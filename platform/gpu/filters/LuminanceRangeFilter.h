#pragma once

#include "platform/gpu/PixelFilter.h"

namespace gpu {

// Pulls every colour's luminance towards mid-grey by a fraction, flattening the tonal range.
class LuminanceRangeFilter final : public PixelFilter {
public:
    static std::shared_ptr<LuminanceRangeFilter> create()
    {
        return std::make_shared<LuminanceRangeFilter>();
    }

    // 0 leaves the picture unchanged, 1 moves every luminance to 0.5.
    void setRangeReduction(float reduction);
    float rangeReduction() const;

    static Rgba reference(Rgba in, float reduction);
    Rgba reference(Rgba in, float x, float y) const override;

protected:
    QString shaderResource() const override
    {
        return QStringLiteral(":/gpu/shaders/luminancerange.glsl");
    }
    void setUniforms(UniformWriter &writer) const override;
    bool neutral() const override { return m_reduction == 0.0f; }

private:
    float m_reduction = 0.0f;
};

} // namespace gpu
