#pragma once

#include <vector>

namespace gpu {

class Framebuffer;
class PixelFilter;

// Renders a run of per-pixel filters as one shader pass: each filter's shader function is
// renamed per stage and called in order from one main(). Filters whose settings change
// nothing are left out; a run of only those is a plain copy. Processing thread only.
class FusedPass {
public:
    // False (with a warning in reelhue.gpu) when the program does not build or the target is
    // incomplete.
    static bool render(
        const std::vector<PixelFilter *> &run, Framebuffer &input, Framebuffer &output);
};

} // namespace gpu
