#include "engine/ColorLookupTable.h"

#include "engine/ColorVideoParam.h"
#include "engine/EngineLog.h"
#include "engine/GpuRecolorPass.h"
#include "engine/RgbaBuffer.h"
#include "platform/core/Paths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

const QString kGreyTable = QStringLiteral("lookup.png");
const QString kIdentityTable = QStringLiteral("lookup2.png");

RecolorPass &installedRecolorPass()
{
    static RecolorPass pass = gpuRecolorPass;
    return pass;
}

// The entries of one table, freed with it unless handed on as the result picture.
class TableBuffer {
public:
    TableBuffer() = default;
    TableBuffer(const TableBuffer &) = delete;
    TableBuffer &operator=(const TableBuffer &) = delete;
    ~TableBuffer() { std::free(m_buffer.data); }

    bool read(const QImage &picture) { return ImageToRGBABuffer(picture, &m_buffer, 0) == 0; }
    size_t count() const { return size_t(m_buffer.width) * size_t(m_buffer.height); }
    uint32_t &operator[](size_t index) { return m_buffer.data[index]; }
    QImage release() { return RGBABufferToImage(std::exchange(m_buffer, {}), 0, 1); }

private:
    RGBABuffer m_buffer;
};

QImage loadTablePicture(const QString &name)
{
    const QString path = core::resourcePath(name);
    QImage picture = path.isEmpty() ? QImage() : QImage(path);
    if (picture.isNull())
        qCWarning(lcEngine) << "colour lookup table picture" << name << "cannot be read";
    return picture;
}

// Reads a table picture, which must have the size of the others since entries of all tables are
// addressed by the same index.
bool readTable(TableBuffer &table, const QImage &picture, QSize size)
{
    if (picture.isNull())
        return false;
    if (picture.size() != size) {
        qCWarning(lcEngine) << "colour lookup table pictures differ in size:" << picture.size()
                            << size;
        return false;
    }
    return table.read(picture);
}

float entryHue(uint32_t entry)
{
    return rgbToHue(
        entryRed(entry) / 255.0f, entryGreen(entry) / 255.0f, entryBlue(entry) / 255.0f);
}

// A picked-colour slot: table entries match when their hue lies strictly within range / 3 of
// the picked hue, also seen across the wrap at 0 and 1.
struct HueMatch {
    bool on = false;
    float hue = 0;
    float wrapped = 0;
    float tolerance = 0;

    template <typename Slot> static HueMatch of(const Slot &slot)
    {
        HueMatch match;
        match.on = slot.benable == 1;
        match.hue = rgbToHue(slot.cc.r, slot.cc.g, slot.cc.b);
        match.wrapped = match.hue >= 0.5f ? match.hue - 1 : match.hue + 1;
        match.tolerance = slot.range / 3;
        return match;
    }

    bool matches(float l) const
    {
        return on && (std::fabs(l - hue) < tolerance || std::fabs(l - wrapped) < tolerance);
    }
};

// The gradient colour for grey level x: map1 at 1, map2 at 0, each channel truncated and kept
// to its low 8 bits.
uint32_t gradientEntry(const ColorParam &p, float x)
{
    const auto channel
        = [x](float one, float zero) { return int((one * x + zero * (1 - x)) * 255); };
    return rgbaEntry(
        channel(p.map1.r, p.map2.r), channel(p.map1.g, p.map2.g), channel(p.map1.b, p.map2.b), 255);
}

float greyLevel(uint32_t entry)
{
    return entryRed(entry) / 255.0f;
}

// Keeps the entries that match a picked colour and turns every other entry grey.
QImage keepTable(const ColorParam &p)
{
    const QImage identityPicture = loadTablePicture(kIdentityTable);
    TableBuffer grey;
    TableBuffer identity;
    if (!readTable(identity, identityPicture, identityPicture.size())
        || !readTable(grey, loadTablePicture(kGreyTable), identityPicture.size()))
        return {};

    const std::array<HueMatch, 3> picked
        = {HueMatch::of(p.c1), HueMatch::of(p.c2), HueMatch::of(p.c3)};
    for (size_t i = 0; i < grey.count(); ++i) {
        const float l = entryHue(identity[i]);
        if (std::none_of(
                picked.begin(), picked.end(), [l](const HueMatch &s) { return s.matches(l); }))
            continue;
        grey[i] = identity[i];
        if (p.bmap)
            grey[i] = gradientEntry(p, greyLevel(grey[i]));
    }
    return grey.release();
}

// Replaces the entries that match a recolour slot by the slot's shifted colour; the last
// matching slot wins.
QImage recolorTable(const ColorParam &p)
{
    const QImage identityPicture = loadTablePicture(kIdentityTable);
    if (identityPicture.isNull())
        return {};

    struct Shift {
        HueMatch match;
        TableBuffer table;
    };
    std::array<Shift, 3> shifts;
    const std::array<const recolorcc *, 3> picked = {&p.rc1, &p.rc2, &p.rc3};
    for (size_t s = 0; s < picked.size(); ++s) {
        shifts[s].match = HueMatch::of(*picked[s]);
        if (!shifts[s].match.on)
            continue;
        const RecolorPass &pass = installedRecolorPass();
        if (!pass) {
            qCWarning(lcEngine) << "no recolour pass is installed";
            return {};
        }
        if (!readTable(shifts[s].table, pass(identityPicture, *picked[s]), identityPicture.size()))
            return {};
    }

    TableBuffer grey;
    TableBuffer identity;
    if (!readTable(identity, identityPicture, identityPicture.size())
        || !readTable(grey, loadTablePicture(kGreyTable), identityPicture.size()))
        return {};

    for (size_t i = 0; i < identity.count(); ++i) {
        const float l = entryHue(identity[i]);
        bool matched = false;
        for (Shift &shift : shifts) {
            if (shift.match.matches(l)) {
                identity[i] = shift.table[i];
                matched = true;
            }
        }
        if (matched && p.bmap)
            identity[i] = gradientEntry(p, greyLevel(grey[i]));
    }
    return identity.release();
}

// Maps every grey level onto the gradient between the two map colours.
QImage gradientTable(const ColorParam &p)
{
    const QImage greyPicture = loadTablePicture(kGreyTable);
    TableBuffer grey;
    if (!readTable(grey, greyPicture, greyPicture.size()))
        return {};
    for (size_t i = 0; i < grey.count(); ++i)
        grey[i] = gradientEntry(p, greyLevel(grey[i]));
    return grey.release();
}

} // namespace

float rgbToHue(float r, float g, float b)
{
    const float largest = std::max({r, g, b});
    const float smallest = std::min({r, g, b});
    const float d = largest - smallest;
    if (d == 0)
        return 10;
    double offset;
    if (g > r || b > r)
        offset = g < b ? 2.0 / 3 : -1.0 / 3;
    else
        offset = g < b ? -1.0 : 0.0;
    const double m1 = std::min(r, std::max(g, b));
    const double m2 = std::min(g, b);
    return float(std::fabs(offset + (m1 - m2) / (6.0 * d)));
}

RecolorPass setRecolorPass(RecolorPass pass)
{
    return std::exchange(installedRecolorPass(), std::move(pass));
}

QImage ColorVideoParam::createMap(const ColorParam *param)
{
    if (!param)
        return {};
    switch (param->bcolor) {
    case 1:
        return keepTable(*param);
    case 2:
        return recolorTable(*param);
    default:
        return param->bmap ? gradientTable(*param) : QImage();
    }
}
