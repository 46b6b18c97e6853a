#pragma once

#include "platform/gpu/PixelFilter.h"

#include <array>

namespace gpu {

// Hue, saturation and brightness as one colour matrix. Each adjustment is composed onto the
// matrix in the order of the calls, so the last call acts last on a pixel.
class HueSaturationBrightnessFilter final : public PixelFilter {
public:
    // Row-major 3 x 3: out.r = m[0] r + m[1] g + m[2] b, and so on.
    using Matrix = std::array<float, 9>;

    static std::shared_ptr<HueSaturationBrightnessFilter> create()
    {
        return std::make_shared<HueSaturationBrightnessFilter>();
    }

    // Back to the identity matrix.
    void reset();
    // Scales every channel: 1 unchanged, 0 black.
    void adjustBrightness(float factor);
    // Turns hues around the grey axis; +120 takes red to green and green to blue.
    void rotateHue(float degrees);
    // Moves colours away from (above 1) or towards (below 1) their grey of equal luminance.
    void adjustSaturation(float factor);
    Matrix matrix() const;

    static Rgba reference(Rgba in, const Matrix &matrix);
    Rgba reference(Rgba in, float x, float y) const override;

protected:
    QString shaderResource() const override
    {
        return QStringLiteral(":/gpu/shaders/colormatrix.glsl");
    }
    void setUniforms(UniformWriter &writer) const override;
    bool neutral() const override;

private:
    void compose(const Matrix &step);

    Matrix m_matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

} // namespace gpu
