#pragma once

#include "platform/gpu/StillPicture.h"

#include <memory>

// Renders a still-picture source through its targets and waits for the kit to finish, at most
// 10 s; a time-out is not reported. Returns at once for a null source.
void processPictureSync(const std::shared_ptr<gpu::StillPicture> &source);
