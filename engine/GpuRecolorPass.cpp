/*
 * Recolours the identity table picture on the GPU by feeding a still picture into one
 * hue/saturation/brightness filter and reading back the filter's framebuffer.
 */
#include "engine/GpuRecolorPass.h"

#include "engine/EngineLog.h"
#include "platform/gpu/StillPicture.h"
#include "platform/gpu/filters/HueSaturationBrightnessFilter.h"

#include <chrono>

QImage gpuRecolorPass(const QImage &identity, const recolorcc &slot)
{
    auto source = gpu::StillPicture::create(identity);
    if (!source)
        return {};
    auto filter = gpu::HueSaturationBrightnessFilter::create();
    // Example: th = 0.5 rotates hue by 90 degrees, and tb = 0 leaves brightness at factor 1.
    filter->rotateHue(slot.th * 180);
    filter->adjustBrightness(slot.tb + 1);
    filter->adjustSaturation(slot.ts + 1);
    source->addTarget(filter);
    // The pass waits up to ten seconds; if it does not finish, the result is a null image with a
    // warning.
    if (!source->processImageSync(std::chrono::seconds(10))) {
        qCWarning(lcEngine).noquote()
            << QStringLiteral("recolour pass did not finish: no lookup stage");
        return {};
    }
    return filter->imageFromCurrentFramebuffer();
}
