#pragma once

#include "platform/gpu/PixelFilter.h"

#include <QPointF>

#include <array>
#include <cstdint>
#include <vector>

namespace gpu {

class Framebuffer;

// Tone curves: a composite curve for all channels, then one curve per channel, each a smooth
// (natural cubic) spline through its control points in the unit square. The curves are
// applied as 256-entry tables: entry i of channel c = curve_c(composite(i)).
class ToneCurveFilter final : public PixelFilter {
public:
    static std::shared_ptr<ToneCurveFilter> create() { return std::make_shared<ToneCurveFilter>(); }

    using Points = std::vector<QPointF>;
    using Table = std::array<std::array<std::uint8_t, 3>, 256>;

    ToneCurveFilter() { rebuildTable(); }

    // Fewer than two points leave that curve straight (unchanged).
    void setCompositePoints(Points points);
    void setRedPoints(Points points);
    void setGreenPoints(Points points);
    void setBluePoints(Points points);

    // One curve as 256 bytes: the spline through `points` at i / 255, flat beyond the end
    // points, clamped to 0..1.
    static std::array<std::uint8_t, 256> curve(Points points);
    Table table() const;

    static Rgba reference(Rgba in, const Table &table);
    Rgba reference(Rgba in, float x, float y) const override;

protected:
    QString shaderResource() const override
    {
        return QStringLiteral(":/gpu/shaders/tonecurve.glsl");
    }
    void setUniforms(UniformWriter &writer) const override;
    bool neutral() const override;

private:
    void setCurve(Points &curve, Points points);
    void rebuildTable();

    Points m_composite;
    Points m_red;
    Points m_green;
    Points m_blue;
    Table m_table{};
    mutable std::shared_ptr<Framebuffer> m_tableTexture; // made on the processing thread
    mutable bool m_tableChanged = true;
};

} // namespace gpu
