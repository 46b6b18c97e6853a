#pragma once

namespace gpu {

// One colour with channels in 0 to 1, as the CPU twins of the filters compute it.
struct Rgba {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
};

} // namespace gpu
