/*
 * Maps colours through a 512 x 512 lookup image of 8 x 8 tiles, each a 64 x 64 red-green grid for
 * one of 64 blue levels. The table arrives as a second input frame: secondFrameReady() stores it,
 * marks it fresh and renders any pending picture. readyToRender() holds rendering until a table is
 * present and either fresh or held tables are allowed, and frameConsumed() clears the freshness.
 * The CPU twin reads the table back through the processing thread once per table and caches the
 * image.
 */
#include "platform/gpu/filters/LookupFilter.h"

#include "platform/gpu/Framebuffer.h"
#include "platform/gpu/ProcessingContext.h"
#include "platform/gpu/UniformWriter.h"

#include <algorithm>
#include <cmath>

namespace gpu {

namespace {

// Bilinear sample at texel-space position (x, y), texel centres at whole numbers.
Rgba sample(const QImage &table, float x, float y)
{
    // Clamping keeps all four taps inside the image; at the last column x1 equals x0, so the edge
    // texel repeats.
    const int x0 = std::clamp(int(std::floor(x)), 0, table.width() - 1);
    const int y0 = std::clamp(int(std::floor(y)), 0, table.height() - 1);
    const int x1 = std::min(x0 + 1, table.width() - 1);
    const int y1 = std::min(y0 + 1, table.height() - 1);
    const float fx = x - std::floor(x);
    const float fy = y - std::floor(y);
    auto at = [&](int px, int py) { return QColor::fromRgba(table.pixel(px, py)); };
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    Rgba result;
    const QColor c00 = at(x0, y0), c10 = at(x1, y0), c01 = at(x0, y1), c11 = at(x1, y1);
    result.r = mix(mix(c00.redF(), c10.redF(), fx), mix(c01.redF(), c11.redF(), fx), fy);
    result.g = mix(mix(c00.greenF(), c10.greenF(), fx), mix(c01.greenF(), c11.greenF(), fx), fy);
    result.b = mix(mix(c00.blueF(), c10.blueF(), fx), mix(c01.blueF(), c11.blueF(), fx), fy);
    return result;
}

Rgba tileEntry(const QImage &table, float tile, float r, float g)
{
    // Tile 9 lies in row 1, column 1, so its grid starts at texel (64, 64).
    const float row = std::floor(tile / 8.0f);
    const float column = tile - row * 8.0f;
    // Scaling by 63 rather than 64 keeps r = 1 on the tile's last texel instead of the next tile's
    // first.
    return sample(table, column * 64.0f + 63.0f * r, row * 64.0f + 63.0f * g);
}

} // namespace

void LookupFilter::setRendersWithHeldTable(bool on)
{
    std::lock_guard lock(m_settingsMutex);
    m_rendersWithHeldTable = on;
}

Rgba LookupFilter::reference(Rgba in, const QImage &table)
{
    // A table too small for 8 x 8 tiles of 64 texels leaves the colour unchanged.
    if (table.width() < 512 || table.height() < 512)
        return in;
    const float r = std::clamp(in.r, 0.0f, 1.0f);
    const float g = std::clamp(in.g, 0.0f, 1.0f);
    const float blue = std::clamp(in.b, 0.0f, 1.0f) * 63.0f;
    const Rgba low = tileEntry(table, std::floor(blue), r, g);
    const Rgba high = tileEntry(table, std::ceil(blue), r, g);
    // Blue 0.5 gives 31.5, which mixes tiles 31 and 32 half and half.
    const float t = blue - std::floor(blue);
    return {low.r + (high.r - low.r) * t, low.g + (high.g - low.g) * t,
        low.b + (high.b - low.b) * t, in.a};
}

Rgba LookupFilter::reference(Rgba in, float, float) const
{
    std::shared_ptr<Framebuffer> table;
    {
        std::lock_guard lock(m_settingsMutex);
        table = m_table;
        // A cached read of the same framebuffer is reused, so only a new table costs a readback.
        if (table && table == m_readTable)
            return reference(in, m_tableImage);
    }
    if (!table)
        return in;
    // Read outside the lock: the processing thread takes it while it renders.
    QImage image;
    ProcessingContext::shared().runSync([&] { image = table->read(); });
    std::lock_guard lock(m_settingsMutex);
    m_readTable = table;
    m_tableImage = image;
    return reference(in, m_tableImage);
}

void LookupFilter::setUniforms(UniformWriter &writer) const
{
    writer.setTexture("lookupTable", m_table.get(), true);
}

void LookupFilter::secondFrameReady(const std::shared_ptr<Framebuffer> &frame, int location)
{
    if (location != kTableLocation)
        return;
    {
        std::lock_guard lock(m_settingsMutex);
        m_table = frame;
        m_freshTable = true;
    }
    renderPendingPicture(0);
}

bool LookupFilter::readyToRender() const
{
    std::lock_guard lock(m_settingsMutex);
    return m_table && (m_rendersWithHeldTable || m_freshTable);
}

void LookupFilter::frameConsumed()
{
    std::lock_guard lock(m_settingsMutex);
    m_freshTable = false;
}

} // namespace gpu
