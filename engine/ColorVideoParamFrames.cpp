/*
 * Builds frame filters in the preview chain's order but leaves out every stage whose fields are
 * all zero or switched off, so an all-zero record gives an empty list.
 */
#include "engine/ColorStages.h"
#include "engine/ColorVideoParam.h"

FilterList ColorVideoParam::createArrayWithParam(const ColorParam *param)
{
    FilterList filters;
    if (!param)
        return filters;
    const ColorParam &p = *param;
    // A table that cannot be made or a filter that fails to initialise just leaves the lookup
    // stage out.
    if (const QImage table = createMap(&p); !table.isNull())
        if (auto lookup = LookupImageFilter::initWithImage(table))
            filters.push_back(lookup);
    if (p.bri != 0 || p.hue != 0 || p.sat != 0) {
        auto filter = gpu::HueSaturationBrightnessFilter::create();
        setHsbStage(*filter, p);
        filters.push_back(filter);
    }
    // The curves follow blevel, not their point values, since identity curves have non-zero
    // points.
    if (p.blevel) {
        auto filter = gpu::ToneCurveFilter::create();
        setToneStage(*filter, p);
        filters.push_back(filter);
    }
    if (p.rm != 0 || p.gm != 0 || p.bm != 0) {
        auto filter = gpu::RgbFilter::create();
        setRgbStage(*filter, p);
        filters.push_back(filter);
    }
    if (p.con != 0) {
        auto filter = gpu::ContrastFilter::create();
        setContrastStage(*filter, p);
        filters.push_back(filter);
    }
    if (p.temp != 0 || p.tint != 0) {
        auto filter = gpu::WhiteBalanceFilter::create();
        setWhiteBalanceStage(*filter, p);
        filters.push_back(filter);
    }
    // Off, the vignette would only set radius 2, so the stage is skipped.
    if (p.bvig) {
        auto filter = gpu::VignetteFilter::create();
        setVignetteStage(*filter, p);
        filters.push_back(filter);
    }
    return filters;
}
