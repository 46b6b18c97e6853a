/*
 * Keeps finished frames' read-backs pending in a ring of kSlots pixel pack buffers, with a deque
 * holding each frame's slot, destination and callback in arrival order. queue first makes room
 * through finish, then starts the read in the chosen slot; finish pops the oldest frames, converts
 * their pixels and records each outcome in a Finished list whose run() calls the callbacks later.
 */
#include "engine/FramesInFlight.h"

#include "engine/RgbaToNv12.h"
#include "platform/media/MediaLimits.h"

void FramesInFlight::Finished::run()
{
    // Entries whose callback is empty are skipped.
    for (auto &[done, error] : frames)
        if (done)
            done(error);
    frames.clear();
}

bool FramesInFlight::queue(
    const std::shared_ptr<video::PixelBuffer> &destination, Done &done, Finished &finished)
{
    const int w = destination->width(), h = destination->height();
    // A large picture's RGBA read-back is the largest buffer an export holds (33 MB at 4K): it
    // gets one slot, and the frame before it is converted first.
    const bool large = media::isLargePicture(w, h);
    // An ordinary frame keeps kSlots - 1 queued, so exactly one slot frees up; a large one drains
    // the queue and takes slot 0.
    finish(large ? 0 : kSlots - 1, finished);
    const int slot = large ? 0 : m_nextSlot;
    if (!m_buffers[slot].read(w, h, w, size_t(w) * h * 4))
        return false;
    // After a large frame in slot 0, the next ordinary frame goes to slot 1.
    m_nextSlot = (slot + 1) % kSlots;
    m_frames.push_back({slot, destination, std::move(done)});
    done = nullptr;
    return true;
}

void FramesInFlight::finish(int keep, Finished &finished)
{
    // A negative keep is treated as 0 and drains every frame.
    while (int(m_frames.size()) > std::max(keep, 0)) {
        Frame frame = std::move(m_frames.front());
        m_frames.pop_front();
        video::PixelBuffer &destination = *frame.destination;
        const int w = destination.width(), h = destination.height();
        const bool copied = m_buffers[frame.slot].readOut(kReadbackWait,
            [&](const uint8_t *rgba) { convertRgbaToNv12(rgba, w * 4, destination); });
        finished.add(std::move(frame.done),
            copied ? QString()
                   : QStringLiteral("the finished %1 x %2 frame could not be read back")
                         .arg(w)
                         .arg(h));
    }
}
