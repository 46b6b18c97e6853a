#pragma once

#include "platform/gpu/PixelFilter.h"

#include <QImage>

namespace gpu {

class Framebuffer;

// Maps every colour through a 512 x 512 colour table that arrives at texture location 1: 64
// tiles of 64 x 64 entries, 8 tiles per row; tile n = row x 8 + column stands for blue n / 63,
// inside a tile column c for red c / 63 and row r (from the top) for green r / 63. Blue blends
// the two nearest tiles; red and green are interpolated inside a tile.
//
// Like any two-input filter it renders when both the picture and a new table have arrived,
// unless it is told to render every picture with the table it already holds.
class LookupFilter final : public PixelFilter {
public:
    static std::shared_ptr<LookupFilter> create() { return std::make_shared<LookupFilter>(); }

    static constexpr int kTableLocation = 1;

    void setRendersWithHeldTable(bool on);

    static Rgba reference(Rgba in, const QImage &table);
    // Reads the held table back from the GPU; the input unchanged while there is none.
    Rgba reference(Rgba in, float x, float y) const override;

protected:
    QString shaderResource() const override { return QStringLiteral(":/gpu/shaders/lookup.glsl"); }
    void setUniforms(UniformWriter &writer) const override;
    void secondFrameReady(const std::shared_ptr<Framebuffer> &frame, int location) override;
    bool readyToRender() const override;
    void frameConsumed() override;

private:
    std::shared_ptr<Framebuffer> m_table;
    bool m_freshTable = false;
    bool m_rendersWithHeldTable = false;
    mutable std::shared_ptr<Framebuffer> m_readTable; // the table m_tableImage was read from
    mutable QImage m_tableImage;
};

} // namespace gpu
