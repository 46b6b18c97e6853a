#pragma once

#include "platform/gpu/PixelFilter.h"

namespace gpu {

// Stretches or flattens every channel around mid-grey (0.5).
class ContrastFilter final : public PixelFilter {
public:
    static std::shared_ptr<ContrastFilter> create() { return std::make_shared<ContrastFilter>(); }

    // 1 leaves the picture unchanged, 0 makes it mid-grey, above 1 strengthens it.
    void setContrast(float contrast);
    float contrast() const;

    static Rgba reference(Rgba in, float contrast);
    Rgba reference(Rgba in, float x, float y) const override;

protected:
    QString shaderResource() const override
    {
        return QStringLiteral(":/gpu/shaders/contrast.glsl");
    }
    void setUniforms(UniformWriter &writer) const override;
    bool neutral() const override { return m_contrast == 1.0f; }

private:
    float m_contrast = 1.0f;
};

} // namespace gpu
