#pragma once

#include "engine/FramesInFlight.h"

#include <GLES2/gl2.h>

#include <memory>

class OverCache;
class PackedNv12Output;
struct FrameBufferObject;

// The export frame whose colour chain runs on the filter kit's processing thread while the
// renderer converts the next one. At most one frame is in the chain: it is received and its
// read-back queued before the next one goes in, so the chain keeps its one input and one
// result, and requests still finish in the order they came. Made, used and deleted under the
// GL lock by the renderer that owns it; the outputs must outlive it.
class FrameInChain {
public:
    FrameInChain(PackedNv12Output &packed, FramesInFlight &inFlight);

    bool empty() const { return !m_cache; }
    // Sends `frame`, the converted picture of `destination`, into `cache`'s chain and takes
    // `done` over (emptying it); the frame before must have been received. A frame whose result
    // stays in `frame`'s own texture is received at once. Why it could not be sent, with `done`
    // left to the caller, or nothing.
    QString send(const std::shared_ptr<OverCache> &cache, FrameBufferObject *frame,
        const std::shared_ptr<video::PixelBuffer> &destination, FramesInFlight::Done &done,
        FramesInFlight::Finished &finished);
    // Waits for the frame's result, giving up the GL lock meanwhile, and queues its read-back
    // (frames finished to make room go into `finished`). A frame the chain did not finish, or
    // that cannot be drawn, fails after the frames queued before it. Nothing when empty.
    void receive(FramesInFlight::Finished &finished);

private:
    // Queues the read-back of `texture`, a finished frame at `destination`'s size, taking
    // `done` over (emptying it); false, with `done` left, when it cannot be queued.
    bool queueReadBack(GLuint texture, const std::shared_ptr<video::PixelBuffer> &destination,
        FramesInFlight::Done &done, FramesInFlight::Finished &finished);

    PackedNv12Output &m_packed;
    FramesInFlight &m_inFlight;
    std::shared_ptr<OverCache> m_cache; // set while a frame is in the chain
    std::shared_ptr<video::PixelBuffer> m_destination;
    FramesInFlight::Done m_done;
};
