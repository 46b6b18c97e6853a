#pragma once

#include "engine/FrameInChain.h"
#include "engine/FramesInFlight.h"
#include "engine/GlPrograms.h"
#include "engine/ORVBasicRenderer.h"
#include "engine/PackedNv12Output.h"

#include <atomic>
#include <vector>

class OverCache;

// The compositor's renderer: draws the source frame through the render transform into an RGBA
// target (a frame the transform leaves as it is, or only turns or mirrors, is converted on the
// CPU and uploaded there instead), lets the frame cache run the colour filters on it, and writes
// the result into the destination's luma and chroma planes, or, for frames that go to a screen,
// reads it back once as the destination's picture, at the size the screen shows it (shownSize).
// Without a source the destination becomes black.
class ORVRenderer final : public ORVBasicRenderer {
public:
    // Filters through `cache`, or through the shared frame cache when it is null.
    explicit ORVRenderer(std::shared_ptr<OverCache> cache = {});
    ~ORVRenderer() override;

    bool renderPixelBuffer_usingForegroundSourceBuffer_tt(
        const std::shared_ptr<video::PixelBuffer> &destination,
        const std::shared_ptr<video::PixelBuffer> &source, float time,
        QString *error = nullptr) override;
    // A frame that goes out as planes of the packed layout is left in flight: its colour chain
    // runs while the next frame is converted, then its read-back is queued (at most
    // FramesInFlight::kSlots). Any other is drawn at once after those in flight finish.
    void renderPixelBufferLater(const std::shared_ptr<video::PixelBuffer> &destination,
        const std::shared_ptr<video::PixelBuffer> &source, float time, FrameDone done) override;
    void finishFramesInFlight() override;
    // How many frames' read-backs are in flight, and whether a frame is in the colour chain;
    // with the GL lock held.
    int framesInFlight() const { return m_inFlight ? m_inFlight->count() : 0; }
    bool frameInChain() const { return m_chain && !m_chain->empty(); }
    // How many frames were converted while the frame before was still in the chain; any thread.
    int framesConvertedAhead() const { return m_convertedAhead.load(); }

    // The conversion program and the destination size its target was made for (0 before the
    // first frame with a source).
    const YuvToRgbProgram *yuvToRgbProgram() const { return s_yuv2rgb; }
    int yuvWidth() const { return s_yuvw; }
    int yuvHeight() const { return s_yuvh; }

private:
    // The cache whose chain colours the frames.
    std::shared_ptr<OverCache> cache() const;
    // Whether a frame for `destination` goes through the chain while the next is converted.
    bool chains(const video::PixelBuffer &destination) const;
    // The conversion target at w x h (made anew for another size), or null with `error` set.
    FrameBufferObject *conversionTarget(int w, int h, QString *error);
    // Draws `source` through the render transform into the conversion target, made at
    // `destination`'s size: the target, or null with `error` set.
    FrameBufferObject *convertSource(const std::shared_ptr<video::PixelBuffer> &destination,
        const std::shared_ptr<video::PixelBuffer> &source, QString *error);
    // These hold the GL lock and answer why the frame could not be drawn, or nothing.
    // renderChained() sends the frame into the chain once the one before is out of it, taking
    // `done` over (emptying it); the frames finished meanwhile go into `finished`. A frame the
    // render transform leaves as it is, or only turns or mirrors, is converted on the CPU while
    // the one before is still in the chain. The others draw the frame at once.
    QString renderChained(const std::shared_ptr<video::PixelBuffer> &destination,
        const std::shared_ptr<video::PixelBuffer> &source, FrameDone &done,
        FramesInFlight::Finished &finished);
    QString renderSource(const std::shared_ptr<video::PixelBuffer> &destination,
        const std::shared_ptr<video::PixelBuffer> &source, float time);
    QString renderBlack(const std::shared_ptr<video::PixelBuffer> &destination);
    // Finishes the frame in the chain and every read-back in flight, in order.
    void finishAll(FramesInFlight::Finished &finished);

    std::shared_ptr<OverCache> m_cache;
    std::unique_ptr<PackedNv12Output> m_packed;
    std::unique_ptr<FramesInFlight> m_inFlight; // under the GL lock
    std::unique_ptr<FrameInChain> m_chain; // under the GL lock; with both of the above
    std::vector<uint8_t> m_rgba; // a frame converted on the CPU; under the GL lock
    std::vector<uint8_t> m_unturned; // the same before the render transform turns it
    std::atomic<int> m_convertedAhead{0};
    PlaneProgram *s_copy = nullptr;
    PlaneProgram *s_uvcopy = nullptr;
    YuvToRgbProgram *s_yuv2rgb = nullptr;
    int s_yuvw = 0;
    int s_yuvh = 0;
};
