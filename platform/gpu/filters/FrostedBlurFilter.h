#pragma once

#include "platform/gpu/Filter.h"

#include <QImage>

#include <memory>
#include <mutex>

namespace gpu {

class Framebuffer;
class HueSaturationBrightnessFilter;
class LuminanceRangeFilter;

// A frosted-glass blur: the picture is scaled down, its saturation changed, blurred with a
// Gaussian (one horizontal and one vertical pass), and scaled back up with its luminance range
// reduced. Not a per-pixel filter, so it never joins a fused pass.
class FrostedBlurFilter final : public Filter {
public:
    static std::shared_ptr<FrostedBlurFilter> create();

    struct Settings {
        float blurRadius = 12.0f; // in pixels of the scaled-down picture, at most 16
        float saturation = 0.8f; // factor, 1 unchanged
        float downsampling = 4.0f; // the blur runs on a picture this many times smaller
        float rangeReduction = 0.6f; // luminance pulled this far towards mid-grey
    };
    void setBlurRadius(float pixels);
    void setSaturation(float factor);
    void setDownsampling(float factor);
    void setRangeReduction(float reduction);
    Settings settings() const;

    void newFrameReady(
        const std::shared_ptr<Framebuffer> &frame, double time, int location) override;

    // The CPU twin over a whole picture: the same passes, each rounded to 8 bits as the GPU
    // stores them.
    static QImage reference(const QImage &picture, const Settings &settings);

private:
    bool render(Framebuffer &input, Framebuffer &output, const Settings &settings);
    bool blurPass(Framebuffer &input, Framebuffer &output, float stepX, float stepY,
        const Settings &settings);

    mutable std::mutex m_settingsMutex;
    Settings m_settings;
    std::shared_ptr<HueSaturationBrightnessFilter> m_saturation;
    std::shared_ptr<LuminanceRangeFilter> m_luminance;
    std::shared_ptr<Framebuffer> m_small[2];
    std::shared_ptr<Framebuffer> m_output;
};

} // namespace gpu
