#pragma once

#include "platform/gpu/PixelFilter.h"

namespace gpu {

// Blends pixels towards a colour with their distance from a centre: untouched inside the start
// radius, fully the colour beyond the end radius, smoothly between. Distances are in picture
// coordinates (0 to 1 on both axes).
class VignetteFilter final : public PixelFilter {
public:
    static std::shared_ptr<VignetteFilter> create() { return std::make_shared<VignetteFilter>(); }

    struct Settings {
        float centerX = 0.5f;
        float centerY = 0.5f;
        Rgba color{0, 0, 0, 1};
        float start = 0.3f;
        float end = 0.75f;
    };

    void setCenter(float x, float y);
    void setColor(float r, float g, float b);
    void setStart(float radius);
    void setEnd(float radius);
    Settings settings() const;

    static Rgba reference(Rgba in, float x, float y, const Settings &settings);
    Rgba reference(Rgba in, float x, float y) const override;

protected:
    QString shaderResource() const override
    {
        return QStringLiteral(":/gpu/shaders/vignette.glsl");
    }
    void setUniforms(UniformWriter &writer) const override;
    // No pixel lies further than sqrt 2 from any centre inside the picture.
    bool neutral() const override;
    bool usesPosition() const override { return true; }

private:
    Settings m_settings;
};

} // namespace gpu
