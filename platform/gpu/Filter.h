#pragma once

#include "platform/gpu/Input.h"
#include "platform/gpu/Output.h"

namespace gpu {

// Something that takes frames and makes frames, so it can stand anywhere in a chain: a
// per-pixel filter or a group of filters.
class Filter : public Output, public Input { };

} // namespace gpu
