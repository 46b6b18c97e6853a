#pragma once

#include "platform/gl/PixelPackBuffer.h"
#include "platform/video/PixelBuffer.h"

#include <QString>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// The finished RGBA frames whose read-back is queued but not yet written out: each goes into a
// pixel buffer of its own with a fence behind it, so the renderer starts on the next frame
// instead of waiting for this one's pixels, and is converted into its NV12 destination on the
// CPU once it is there (convertRgbaToNv12), which spares the GL a pass. At most kSlots frames
// are in flight, and one of a large picture; a frame that finds every slot taken finishes the
// oldest first. Frames finish in the order they came. Made, used and deleted under the GL lock.
class FramesInFlight {
public:
    // Told, off the GL lock, that the frame is in its destination (empty) or why not.
    using Done = std::function<void(const QString &error)>;
    // The frames finished by a call, with their outcomes, in order: run() them once the GL
    // lock is given up, since whoever waits for a frame may want the lock.
    struct Finished {
        std::vector<std::pair<Done, QString>> frames;
        void add(Done done, QString error) { frames.emplace_back(std::move(done), error); }
        void run();
    };

    static constexpr int kSlots = 2;
    // How long a frame's read-back may take once it is finished before the frame fails.
    static constexpr std::chrono::seconds kReadbackWait{20};

    // Whether the current context can keep read-backs in flight.
    static bool supported() { return gl::PixelPackBuffer::supported(); }

    // Queues the read-back of the bound framebuffer, which holds the frame for `destination`
    // as RGBA at its size (even width and height). Frames finished to free a slot go into
    // `finished`. False, with nothing queued and `done` left to the caller, when the buffer
    // cannot be made.
    bool queue(
        const std::shared_ptr<video::PixelBuffer> &destination, Done &done, Finished &finished);
    // Finishes the frames in flight, oldest first, until at most `keep` are left: each one's
    // pixels are converted into its destination, or it fails (a fence that did not signal in
    // time, a buffer that cannot be mapped), never passing stale bytes for a frame.
    void finish(int keep, Finished &finished);
    int count() const { return int(m_frames.size()); }

private:
    struct Frame {
        int slot;
        std::shared_ptr<video::PixelBuffer> destination;
        Done done;
    };

    std::array<gl::PixelPackBuffer, kSlots> m_buffers;
    std::deque<Frame> m_frames;
    int m_nextSlot = 0;
};
