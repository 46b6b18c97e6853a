/*
 * One mutex guards the shared transform, so a reader on the rendering queue never sees a
 * half-written value.
 */
#include "engine/CurrentTrackTransform.h"

#include <mutex>

namespace {

std::mutex transformMutex;
core::AffineTransform transformValue{0, 0, 0, 0, 0, 0};

} // namespace

core::AffineTransform currentTrackTransform()
{
    std::lock_guard lock(transformMutex);
    return transformValue;
}

void setCurrentTrackTransform(const core::AffineTransform &transform)
{
    std::lock_guard lock(transformMutex);
    transformValue = transform;
}
