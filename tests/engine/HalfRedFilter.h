#pragma once

#include "platform/gpu/filters/RgbFilter.h"

#include <memory>

// A colour filter that halves red: a change every pixel check can see, and simple to predict.
inline std::shared_ptr<gpu::RgbFilter> halfRed()
{
    auto filter = gpu::RgbFilter::create();
    filter->setRed(0.5f);
    return filter;
}
