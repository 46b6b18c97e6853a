#pragma once

#include <QSize>

#include <memory>

namespace gpu {

class Framebuffer;
class PixelFilter;

// Something an Output sends its frames to: a filter, a group, a texture output, a view.
// Frames arrive on the processing thread.
class Input {
public:
    virtual ~Input() = default;

    // A new frame at texture location `location` (0 the picture, 1 a second input).
    virtual void newFrameReady(const std::shared_ptr<Framebuffer> &frame, double time, int location)
        = 0;

    // The per-pixel filter that takes this input's frames and could run inside a fused pass
    // right now; null for anything else.
    virtual PixelFilter *fusableFilter() { return nullptr; }

    // The size this input makes use of in a frame of `offered` size: an input that only shows
    // frames smaller than they come answers that smaller size, so the pass before it renders
    // no pixels nobody sees. Any thread.
    virtual QSize usefulSize(QSize offered) const { return offered; }
};

} // namespace gpu
