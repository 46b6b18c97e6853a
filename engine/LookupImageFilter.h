#pragma once

#include "platform/gpu/FilterGroup.h"
#include "platform/gpu/StillPicture.h"

#include <QImage>

#include <memory>

// A filter group that applies a colour lookup table picture: one lookup filter, fed the
// group's input and the table picture (at texture location 1), which renders every frame with
// the table it holds. Main thread.
class LookupImageFilter final : public gpu::FilterGroup {
public:
    // The group over `image`, with the table already in place; null (with a warning in
    // reelhue.engine) when the picture is missing or cannot be uploaded.
    static std::shared_ptr<LookupImageFilter> initWithImage(const QImage &image);

    std::shared_ptr<gpu::StillPicture> lookupImageSource;
};
