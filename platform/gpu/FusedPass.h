#pragma once

#include <vector>

namespace gpu {

class BakedTable;
class Framebuffer;
class PixelFilter;

// Renders a run of per-pixel filters as one shader pass: each filter's shader function is
// renamed per stage and called in order from one main(). Filters whose settings change
// nothing are left out; a run of only those is a plain copy.
//
// The stages before the first one that depends on a pixel's position (the vignette) depend on
// its colour alone. When there are three or more of them (or two, one reading a table of its
// own), the frame is larger than a colour table and their settings are those of the run's last
// frame, they are baked into a table
// (kept in `baked` until their settings change) and the pass reads that table instead: two
// texture reads per pixel in place of up to six and several matrix products. The table
// interpolates between 64 levels per channel, so a baked frame may differ from a directly
// rendered one by a few levels where the stages bend sharply. Processing thread only.
class FusedPass {
public:
    // False (with a warning in reelhue.gpu) when the program does not build or the target is
    // incomplete. Without `baked` nothing is baked.
    static bool render(const std::vector<PixelFilter *> &run, Framebuffer &input,
        Framebuffer &output, BakedTable *baked = nullptr);
};

} // namespace gpu
